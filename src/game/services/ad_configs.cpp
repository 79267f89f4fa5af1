/*
 * Holds the settings for ads and popups and puts them to their defaults. InitValues runs at
 * creation and again at destruction; the values named in describe are outside its reach and keep
 * what the scene gave them. Each action and page has a slot at the position of its enum number,
 * which is how entry finds it.
 */
#include "game/services/ad_configs.h"

#include "platform/device.h"
#include "platform/log.h"

namespace holdover {
namespace {

using Actiontype = AdManagerTypes::Actiontype;
using PageType = AdManagerTypes::PageType;

void log_event(const char* name) {
    log::info("********** Ad_Configs {}", name);
}

}  // namespace

void Ad_Configs::describe(Fields& f) {
    f("SharePopDesign", SharePopDesign);
    f("WatchToUnlockPopDesign", WatchToUnlockPopDesign);
    f("GiftBoxPopDesign", GiftBoxPopDesign);
    f("DailyGiftsPopDesign", DailyGiftsPopDesign);
    f("OfflineEarningsPopDesign", OfflineEarningsPopDesign);
    f("CoinsAddedPopDesign", CoinsAddedPopDesign);
    f("GiftBoxCoinsList", GiftBoxCoinsList);
    f("AdPriorityList", AdPriorityList);
}

// The reset cannot wait for on_enable, which comes after the hub has been created.
void Ad_Configs::on_create() {
    log_event("created");
    log_event("enabled");
    InitValues();
}

void Ad_Configs::on_disable() {
    log_event("disabled");
}

void Ad_Configs::on_destroy() {
    log_event("destroyed");
    InitValues();
}

void Ad_Configs::InitValues() {
    LocalVersion = device::version();
    LiveVersion = "-1";
    AdDelay = 20;
    // Needs the new AdDelay, because it sets the last ad's time to minus the delay: with 20 that
    // is -20, so 20 seconds have already passed at game time 0.
    restart_pacing();
    AdStartFromlvl = 0;
    IsDebugOn = IsAdsOn = IsMenuAdOn = 1;
    IsNativeAdOn = IsRwdAdBreakEnabled = 0;

    WatchToUnlockPopList_LC = WatchToUnlockPopList_LF = GiftPopInLevels = {};
    RatingPopInLevels = {2, 5};
    SharingPopInLevels = {500};
    MenuAdImgLink = MenuAdLinkTo = ExitAdImgLink = ExitAdLinkTo = MenuAdUrl = "";
    MgImgLinkList = MgLinkToList = {};
    RotationAdsList = RotationVideoAdsList = RotationBannerAdsList = {1, 2};

    log::info("button actions =Ad_ButtonAction[]");
    log::info("count={}", M_Ad_ButtonAction.size());
    // Each slot is replaced whole, which also clears IsActive, so the entries that start active
    // must be switched on after these loops.
    for (int i = 0; i < std::ssize(M_Ad_ButtonAction); ++i) M_Ad_ButtonAction[i] = {static_cast<Actiontype>(i)};
    for (int i = 0; i < std::ssize(M_Ad_BannerAtPage); ++i) M_Ad_BannerAtPage[i] = {static_cast<PageType>(i)};
    entry(Actiontype::Lvl_Win).IsActive = entry(Actiontype::Lvl_Fail).IsActive = true;
    entry(PageType::Pause).IsActive = true;
}

}  // namespace holdover
