/*
 * Loads, keeps and shows ads, with one Slot for each format and the loading posted to the main
 * thread. A full-screen ad enters its slot when it has loaded, while a view enters at once so that
 * it can be hidden or destroyed while still loading. Interstitial and rewarded ads renew
 * themselves, since closing one leads back to its Request method. InitializeAds has to come before
 * any load, because it chooses the unit that each ad is made with.
 */
#include "game/services/ads/ad_network_controller.h"

#include "platform/log.h"
#include "platform/main_thread.h"

namespace holdover {
namespace {
// Four hours in seconds, 14400, counted from the moment the ad has loaded.
constexpr wall_clock::Time APPOPEN_TIMEOUT = 4 * 60 * 60;
}

void AdNetworkController::Slot::destroy() {
    // Hidden first because the reset gives up just this slot's share of the ad, and one still held
    // elsewhere could stay on screen.
    if (ad) ad->hide();
    ad.reset();
    shown = false;
}

void AdNetworkController::describe(Fields& f) {
    f("appId_Android", appId_Android);
    f("appId_IOS", appId_IOS);
    // The scene's keys are built from the slot's field, giving for example
    // interstitialAd_ID_Android. Changing a field's text would cut the scene's stored units off
    // from their slot.
    for (Slot* slot : slots()) {
        f(slot->field + "_Android", slot->android_unit);
        f(slot->field + "_IOS", slot->ios_unit);
    }
    f("OnAdLoadedEvent", OnAdLoadedEvent);
    f("OnAdFailedToLoadEvent", OnAdFailedToLoadEvent);
    f("OnAdOpeningEvent", OnAdOpeningEvent);
    f("OnAdClosedEvent", OnAdClosedEvent);
    f.handler("OpenAdInspector", this, &AdNetworkController::OpenAdInspector);
}

void AdNetworkController::on_create() {
    if (instance) instance->destroy();
    instance = this;
}

void AdNetworkController::PrintStatus(const std::string& message) {
    log::info("{}", message);
}

void AdNetworkController::ExecuteOnMainThread(Callback work) {
    main_thread::post(bound(std::move(work)));
}

void AdNetworkController::InitializeAds(Callback onInit) {
    appId = appId_Android;
    // Copied at once and not in the posted work, so a load asked for straight after this call
    // already finds its unit.
    for (Slot* slot : slots()) slot->unit = slot->android_unit;
    ExecuteOnMainThread([onInit] { ad_network::initialise(onInit); });
}

// With the handlers that every format has.
std::shared_ptr<ad_network::Ad> AdNetworkController::make_ad(const Slot& slot, const std::string& unit,
                                                             Callback after_close) {
    auto ad = std::make_shared<ad_network::Ad>(slot.format, unit);
    // Points to the literal given in the slot's initialiser, so the handlers may keep the pointer
    // without copying the text.
    const char* name = slot.name;
    const char* opening = slot.format == Format::AppOpen ? "opened" : "opening";
    // Listeners hear of a failed view but not of a failed full-screen ad, which is just logged.
    // There is no retry here: for interstitial and rewarded ads, the next show that finds none
    // ready asks again.
    ad->events.failed_to_load = bound([this, name, is_view = !ad->is_full_screen()](const std::string& error) {
        log::info("{} ad failed to load with error: {}", name, error);
        if (is_view) OnAdFailedToLoadEvent();
    });
    ad->events.opened = bound([this, name, opening] {
        log::info("{} ad {}.", name, opening);
        OnAdOpeningEvent();
    });
    ad->events.closed = bound([this, name, after_close] {
        log::info("{} ad closed.", name);
        OnAdClosedEvent();
        // Runs after the listeners have been told. Interstitial and rewarded ads load their
        // successors through it.
        if (after_close) after_close();
    });
    // This handler and those below capture no controller, so they are not wrapped in bound.
    ad->events.impression = [name] { log::info("{} ad recorded an impression.", name); };
    ad->events.clicked = [name] { log::info("{} ad recorded a click.", name); };
    ad->events.failed_to_show = [name](const std::string& error) {
        log::info("{} ad failed to show with error: {}", name, error);
    };
    ad->events.paid = [name](std::int64_t value, const std::string& currency) {
        log::info("{} ad received a paid event. (currency: {}, value: {}", name, currency, value);
    };
    return ad;
}

void AdNetworkController::load_full_screen(Slot& slot, Callback after_close) {
    // The unit is copied when the load is asked for, while the slot is referred to, being a member
    // of this controller.
    ExecuteOnMainThread([this, &slot, unit = slot.unit, after_close] {
        // An ad that is on screen is left to the player to close.
        if (slot.format == Format::Interstitial || slot.format == Format::AppOpen) slot.ad.reset();
        const auto ad = make_ad(slot, unit, after_close);
        // A raw pointer, because a shared one kept in the ad's own handler would be a cycle that
        // never frees the ad. shared_from_this turns it back into ownership when the slot takes
        // it.
        ad->events.loaded = bound([this, &slot, loaded = ad.get()] {
            slot.ad = loaded->shared_from_this();
            if (slot.format != Format::AppOpen) return log::info("{} ad loaded.", slot.name);
            PrintStatus("App Open ad loaded. Please background the app and return.");
            appOpenExpireTime = wall_clock::now() + APPOPEN_TIMEOUT;
        });
        ad->load(CreateAdRequest());
    });
}

void AdNetworkController::RequestAndLoadInterstitialAd() {
    PrintStatus("Requesting Interstitial ad.");
    load_full_screen(interstitialAd, [this] { Request_Interstitials(); });
}

void AdNetworkController::Request_Interstitials() {
    // A ready ad is kept, since load_full_screen would drop it before its successor had arrived.
    if (interstitialAd.can_show()) return;
    PrintStatus("Request Interstitial");
    RequestAndLoadInterstitialAd();
}

void AdNetworkController::ShowInterstitial() {
    // Without a ready ad this call shows nothing: it starts a load, and the loaded ad waits for
    // the next call.
    if (interstitialAd.can_show()) return interstitialAd.ad->show();
    PrintStatus("Load Interstitial");
    Request_Interstitials();
}

void AdNetworkController::RequestAndLoadRewardedAd() {
    PrintStatus("Requesting Rewarded ad.");
    load_full_screen(rewardedAd, [this] { Request_RewardedAds(); });
}

void AdNetworkController::Request_RewardedAds() {
    if (rewardedAd.can_show()) return;
    PrintStatus("Request_rewardedAd");
    RequestAndLoadRewardedAd();
}

void AdNetworkController::ShowRewarded(Callback rewardCallback) {
    // The reward's amount is ignored. If no ad is ready, the callback is dropped and not kept for
    // the ad that is then requested.
    if (rewardedAd.can_show()) return rewardedAd.ad->show([rewardCallback](int) { rewardCallback(); });
    log::error("Rewarded ad is not ready yet.");
    Request_RewardedAds();
}

void AdNetworkController::RequestAndLoadRewardedInterstitialAd() {
    PrintStatus("Requesting Rewarded Interstitial ad.");
    load_full_screen(rewardedInterstitialAd, {});
}

void AdNetworkController::ShowRewardedInterstitial(Callback rewardCallback) {
    if (!rewardedInterstitialAd.ad) return PrintStatus("Rewarded interstitial ad is not ready yet.");
    rewardedInterstitialAd.ad->show([rewardCallback](int amount) {
        log::info("Rewarded interstitial granted a reward: {}", amount);
        rewardCallback();
    });
    // Asked for right after the show and not on closing, which is why this format's load passes no
    // after_close. The ad being shown keeps its slot until the new one has loaded.
    RequestAndLoadRewardedInterstitialAd();
}

void AdNetworkController::RequestAndLoadAppOpen(Callback onAdClosed) {
    PrintStatus("Requesting App Open ad.");
    load_full_screen(appOpenAd, std::move(onAdClosed));
}

bool AdNetworkController::IsAppOpenAdAvailable() const {
    // An ad loaded at 1000 can be shown until just before 15400. After that it stays in its slot
    // unshown until a new load or DestroyAppOpenAd removes it.
    return appOpenAd.can_show() && wall_clock::now() < appOpenExpireTime;
}

void AdNetworkController::ShowAppOpen() {
    if (IsAppOpenAdAvailable()) appOpenAd.ad->show();
}

void AdNetworkController::RequestAndShowBannerAd(ad_network::Anchor position, ad_network::Size size) {
    show_view(bannerView, position, size);
}

void AdNetworkController::RequestAndShowMRECAd(ad_network::Anchor position) {
    show_view(mrecView, position, ad_network::kMediumRectangle);
}

void AdNetworkController::show_view(Slot& slot, ad_network::Anchor position, ad_network::Size size) {
    log::info("Requesting {} ad.", slot.name);
    ExecuteOnMainThread([this, &slot, position, size] {
        // The old view goes first, as the slot is about to lose its pointer to it and could no
        // longer hide it.
        slot.destroy();
        // In the slot before it has loaded, so that hide_view and destroy_view can reach it
        // meanwhile.
        slot.ad = make_ad(slot, slot.unit, {});
        slot.ad->anchor = position;
        slot.ad->size = size;
        slot.ad->events.loaded = bound([this, &slot] {
            log::info("{} ad loaded.", slot.name);
            OnAdLoadedEvent();
            // Set after the event, so a listener that asks IsBannerOnScreen from within it does
            // not yet see this view counted.
            slot.shown = true;
        });
        slot.ad->load(CreateAdRequest());
    });
}

// Also a view that is still loading, which would otherwise appear afterwards and stay.
void AdNetworkController::hide_view(Slot& slot) {
    ExecuteOnMainThread([&slot] {
        if (slot.ad) slot.ad->hide();
        slot.shown = false;
    });
}

void AdNetworkController::destroy_view(Slot& slot) {
    ExecuteOnMainThread([&slot] { slot.destroy(); });
}

void AdNetworkController::OpenAdInspector() {
    PrintStatus("Opening Ad inspector.");
    ad_network::open_inspector([](const std::string& error) {
        // An empty error text means that the inspector opened.
        PrintStatus(error.empty() ? "Ad inspector opened successfully."
                                  : "Ad inspector failed to open with error: " + error);
    });
}

}  // namespace holdover
