/*
 * Runs the pages of a small sample game: a menu, two choice pages and a counter display, joined by
 * scene loads. Each page that shows coins reads one saved balance afresh, so the balance carries
 * over from scene to scene without being passed along. Buttons reach these methods through the
 * handler names registered in the describe methods, and the ad buttons pass the request on to the
 * ad services, doing nothing when the service they need is absent. A video's outcome comes back
 * through a callback, and only the menu's WatchVideo turns it into coins.
 */
#include "game/services/samples/pages.h"

#include <array>

#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "game/services/ad_manager.h"
#include "game/services/ad_wrapper.h"
#include "game/services/popups/coin_offers.h"
#include "game/services/samples/in_game.h"
#include "game/state/save_data.h"
#include "platform/log.h"

namespace holdover {
namespace {

constexpr const char* kWallet = "MyCoins";
constexpr int kFirstCoins = 100;
constexpr int kVideoCoins = 1000;
constexpr float kCounterDelay = 0.5f;

// Until the key has been saved this gives 100, but reading does not store that amount.
int wallet() {
    return save::get_int(kWallet, kFirstCoins);
}

}  // namespace

void samples::show_video(RewardVideoCallback done) {
    if (AdManager::instance) AdManager::instance->ShowRewardVideoWithCallback(std::move(done));
}

void samples::log_watched_video() {
    log::info("------ Menu Watched video successfully");
}

void WalletPage::describe(Fields& f) {
    f("CoinsTxt", CoinsTxt);
}

void WalletPage::on_start() {
    show_coins();
}

void WalletPage::AddCoins(int value) {
    // Writes the balance back before adding to it. On a fresh save the opening 100 exists only as
    // a read default, and the sum would otherwise depend on what add_saved takes for a missing
    // key. With it stored, adding 1000 gives 1100.
    save::set_int(kWallet, wallet());
    add_saved(kWallet, value);
    show_coins();
    samples::log_watched_video();
}

// The label does not follow the save by itself, so this has to run after each change of the
// balance.
void WalletPage::show_coins() {
    CoinsTxt->text = fmt::format("Coins:{}", wallet());
}

void MenuSample::describe(Fields& f) {
    // The base registers the coin label, which show_coins needs, so an override that left this
    // call out would lose it.
    WalletPage::describe(f);
    f.handler("PlayClick", this, &MenuSample::PlayClick);
    f.handler("WatchVideo", this, &MenuSample::WatchVideo);
    // Two handler names lead to the same method here and in the next line, so content may use
    // either.
    for (const char* name : {"ShowRewardedAd", "ShowRewardVideoAd"}) f.handler(name, this, &MenuSample::ShowRewardedAd);
    for (const char* name : {"ShowAd", "ShowInterstitialAd"}) f.handler(name, this, &MenuSample::ShowAd);
    f.handler("ReuestRewardedAd", this, &MenuSample::ReuestRewardedAd);
    f.handler("CheckNShowBannerAd", this, &MenuSample::CheckNShowBannerAd);
    f.handler("HideBannerAd", this, &MenuSample::HideBannerAd);
    f.handler("show_rewarded_interstitial", this, &MenuSample::show_rewarded_interstitial);
    f.handler("show_rectangle", this, &MenuSample::show_rectangle);
    f.handler("MoreGamesClick", this, &MenuSample::MoreGamesClick);
    f.handler("FBShareClick", this, &MenuSample::FBShareClick);
    f.handler("AdsCheckButtonClick", this, &MenuSample::AdsCheckButtonClick);
    // Services that the hub does not have.
    for (const char* name : {"LBClick", "ACHClick", "FBLoginClick", "SubmitScore", "ReuestInterstitialAd",
                             "RequestNativeAd", "ShowNativeAd", "RequestPartnerInterstitial", "ShowPartnerInterstitial",
                             "RequestPartnerRewarded", "ShowPartnerRewarded"})
        f.handler(name, this, &MenuSample::ignore);
}

void MenuSample::on_start() {
    log::error("------------ menuSampel start");
    WalletPage::on_start();
    // The delay is read from the hub, so without one CallRunActions is not scheduled at all.
    if (AdManager::instance) after(AdManager::instance->menuAdDelay, &MenuSample::CallRunActions);
}

void MenuSample::CallRunActions() {
    log::error("------------ menuSampel CallRunActions");
}

void MenuSample::PlayClick() {
    log::info("PlayClick");
    scene::load("LevelSelectionSample");
}

void MenuSample::WatchVideo() {
    log::info("---- MenuWatchVideo Click");
    // Nothing is paid here. The coins wait for pay_for_video, which the hub calls with the
    // outcome.
    samples::show_video(bound(&MenuSample::pay_for_video));
}

// A video that was not watched to its reward leaves the wallet alone. The coins are saved before
// the popup is looked for, so a scene without the popup still pays.
void MenuSample::pay_for_video(bool watched) {
    if (!watched) return;
    AddCoins(kVideoCoins);
    if (CoinsAddedPopUp::instance) CoinsAddedPopUp::instance->Open(kVideoCoins, AdManager::RewardDescType::WatchVideo);
}

void MenuSample::ShowRewardedAd() {
    // The reward here is only a toast; the wallet is not touched.
    samples::show_video([](bool watched) {
        if (watched) AdManager::instance->ShowToast(" Rewarded ");
    });
}

void MenuSample::ShowAd() {
    if (AdManager::instance) AdManager::instance->ShowAd();
}

void MenuSample::ReuestRewardedAd() {
    if (AdManager::instance) AdManager::instance->RequestRewardVideo();
}

void MenuSample::show_rewarded_interstitial() {
    if (!AD_Wrapper::instance) return;
    AD_Wrapper::instance->ShowRewardedInterstitial([] { AdManager::instance->ShowToast("Rewarded"); });
}

void MenuSample::show_rectangle() {
    if (AD_Wrapper::instance) AD_Wrapper::instance->ShowFakeLoading(false);
}

// Both flags are set, always as opposites, before the hub is asked to act on them: wanting the
// banner gives show = true and force-hide = false, and hiding it gives the reverse.
void MenuSample::want_banner(bool wanted) {
    const Ref<AdManager> hub = AdManager::instance;
    if (!hub) return;
    hub->IsShowBannerAd = wanted;
    hub->IsForceHideBannerAd = !wanted;
    hub->CheckNShowBannerAd();
}

void MenuSample::MoreGamesClick() {
    if (AdManager::instance) AdManager::instance->ShowMoreGames();
}

void MenuSample::FBShareClick() {
    if (AdManager::instance) AdManager::instance->Share(0);
}

void MenuSample::AdsCheckButtonClick() {
    scene::load("AdsCheckPage");
}

void ChoicePage::describe(Fields& f) {
    WalletPage::describe(f);
    f.handler("BackClick", this, &ChoicePage::BackClick);
    f.handler("WatchVideo", this, &ChoicePage::WatchVideo);
    // AddCoins is inherited from WalletPage and takes its amount from the event that calls it.
    f.handler("AddCoins", this, &ChoicePage::AddCoins);
}

void ChoicePage::BackClick() {
    // The scene is fixed by the subclass's constructor: level selection goes back to the menu, and
    // the upgrade page to level selection.
    scene::load(previous_scene_);
}

void ChoicePage::WatchVideo() {
    // The outcome is dropped, so a video started from a choice page changes no coins.
    samples::show_video([](bool) {});
}

void LevelSelectionSample::describe(Fields& f) {
    ChoicePage::describe(f);
    f.handler("LevelClick", this, &LevelSelectionSample::LevelClick);
}

void LevelSelectionSample::LevelClick(int LvlIndex) {
    // Kept in a static member, because this page's own fields are not there for the scene that
    // reads the level later.
    InGameSample::CurrentLvl = LvlIndex;
    scene::load("UpgradeSample");
}

void UpgradeSample::describe(Fields& f) {
    ChoicePage::describe(f);
    f.handler("CarClick", this, &UpgradeSample::CarClick);
}

// The index is ignored: whichever car is clicked, the same scene opens.
void UpgradeSample::CarClick(int /*lvlIndex*/) {
    scene::load("InGameSample");
}

void Session_N_PageNav_CountDisplay::describe(Fields& f) {
    f("isSessionNavteCount", isSessionNavteCount);
    f.choice(
        "pageType", pageType,
        {"Menu", "LvlSelection", "Upgrade", "InGame", "LCPage", "LFPage", "Pause", "Settings", "Store", "Loading"});
}

void Session_N_PageNav_CountDisplay::on_start() {
    after(kCounterDelay, &Session_N_PageNav_CountDisplay::SetNavigationCountDisplay);
}

void Session_N_PageNav_CountDisplay::SetNavigationCountDisplay() {
    // In the order of PageType; the later pages have no counter.
    constexpr std::array kKeys{"MenuPageNavigationCount", "LevelsPageNavigationCount", "UpgradePageNavigationCount"};
    const auto page = static_cast<std::size_t>(pageType);
    std::string& text = object().get<Label>()->text;
    // The session counter takes precedence over the page type. A missing session count reads as 1
    // and a missing page count as 0. Page index 1 reads LevelsPageNavigationCount, while from
    // index 3 on neither branch runs and the label keeps the text it had.
    if (isSessionNavteCount)
        text = fmt::format("SessionCount={}", save::get_int("SessionCount", 1));
    else if (page < kKeys.size())
        text = fmt::format("PageNavigationCount={}", save::get_int(kKeys[page], 0));
}

}  // namespace holdover
