/*
 * Lets an ad be shown when the device has a network and the remote flag of its format is on, and
 * then passes the call to AdNetworkController, which holds the ads. Hiding and destroying skip
 * both tests, so a view can be taken down offline. Start-up goes from InitializeADS over the main
 * thread to OnAdsInitialized, which asks for the first full-screen ads. The controller has to
 * exist before a call is passed on to it.
 */
#include "game/services/ad_wrapper.h"

#include "game/services/ad_manager.h"
#include "game/services/ads/ad_network_controller.h"
#include "game/services/ads/fill_bars.h"
#include "game/services/ads/remote_config.h"
#include "platform/analytics.h"
#include "platform/log.h"
#include "platform/main_thread.h"
#include "platform/save_store.h"

namespace holdover {
namespace {

using ad_network::Format;
using Flags = RemoteConfigHandler;

// In the order of Format.
constexpr bool Flags::*kFlags[] = {
    &Flags::BannerAd, &Flags::MRECAd, &Flags::InterstitialAd, &Flags::RewardedAd, &Flags::RewardedInterstitialAd,
    &Flags::AppOpenAd};

// The flag is read through its member pointer at each call, so a changed remote value counts from
// the next show. Offline, the configuration is not touched.
bool allowed(Format format) {
    return AdManager::isWifi_OR_Data_Availble() && (*Flags::Instance).*kFlags[static_cast<int>(format)];
}

// Looked up afresh each time, because a newly created controller destroys and replaces the older
// one.
AdNetworkController& controller() {
    return *AdNetworkController::instance;
}

}  // namespace

void AD_Wrapper::describe(Fields& f) {
    f("showAppOpen", showAppOpen);
    f("FakeLoading", fake_loading_);
    f.handler("ShowInterstitial", this, &AD_Wrapper::ShowInterstitial);
    f.handler("HideBanner", this, &AD_Wrapper::HideBanner);
    f.handler("DestryMREC", this, &AD_Wrapper::DestryMREC);
    f.handler("ShowFakeLoading", this, &AD_Wrapper::ShowFakeLoading);
}

void AD_Wrapper::on_create() {
    // The newest wrapper wins and the previous one is destroyed, so callers should go through
    // instance and not keep their own reference.
    if (instance) instance->destroy();
    instance = this;
}

// The network may report on any thread, and handles are for the main one.
void AD_Wrapper::InitializeADS() {
    controller().InitializeAds(
        [initialised = bound(&AD_Wrapper::OnAdsInitialized)] { main_thread::post(initialised); });
}

void AD_Wrapper::OnAdsInitialized() {
    adsInitialized = true;
    // LoadAnalytics is handed over as the action for when the app open ad closes, so it does not
    // run during this call.
    if (showAppOpen) controller().RequestAndLoadAppOpen(LoadAnalytics);
    controller().Request_Interstitials();
    controller().Request_RewardedAds();
    // The controller loads the next rewarded interstitial only after showing one, so without this first load none
    // would ever be ready.
    controller().RequestAndLoadRewardedInterstitialAd();
}

void AD_Wrapper::LoadAnalytics() {
    analytics::check_dependencies([](analytics::Status) { log::info("Analytics is initialised"); });
    if (save::get_int("FirstTimeUser") != 0) return;
    try {
        analytics::log_event("App_First_Install");
        // Saved after the event has been logged: if logging throws, the key stays 0 and the next
        // call tries again.
        save::set_int("FirstTimeUser", 1);
    } catch (const std::runtime_error& error) {
        log::error("{}", error.what());
    }
}

void AD_Wrapper::ShowInterstitial() {
    if (!allowed(Format::Interstitial)) return;
    // Counts the calls that passed the gate, whether or not an ad was ready, and starts from zero
    // with each wrapper.
    log::info("Interstitial Call Count: {}", ++interstitialCallCount);
    controller().ShowInterstitial();
}

void AD_Wrapper::ShowRewarded(std::function<void()> actionOnCompleted) {
    if (allowed(Format::Rewarded)) controller().ShowRewarded(std::move(actionOnCompleted));
}

void AD_Wrapper::ShowRewardedInterstitial(std::function<void()> actionOnCompleted) {
    if (allowed(Format::RewardedInterstitial)) controller().ShowRewardedInterstitial(std::move(actionOnCompleted));
}

void AD_Wrapper::ShowAppOpen() {
    if (allowed(Format::AppOpen)) controller().ShowAppOpen();
}

void AD_Wrapper::ShowBanner(ad_network::Anchor position, ad_network::Size size) {
    if (allowed(Format::Banner)) controller().RequestAndShowBannerAd(position, size);
}

void AD_Wrapper::HideBanner() {
    // Gives up the banner's ad altogether, whereas HideMREC keeps its ad and takes it off the
    // screen.
    controller().DestroyBannerAd();
}

void AD_Wrapper::ShowMREC(ad_network::Anchor position) {
    if (allowed(Format::MediumRectangle)) controller().RequestAndShowMRECAd(position);
}

void AD_Wrapper::HideMREC() {
    controller().HideMREC();
}

void AD_Wrapper::DestryMREC() {
    controller().DestroyMRECAd();
}

void AD_Wrapper::ShowFakeLoading(bool InterShow) {
    fake_loading_->set_active(true);
    // Set on each call, so that the choice made for an earlier loading screen does not carry over.
    fake_loading_->get<FakeLoading>()->ShowInterOnDisable = InterShow;
}

}  // namespace holdover
