// The hub's pacing of interstitials and its rewarded videos.

#include <algorithm>

#include "game/services/ad_manager.h"
#include "game/services/ad_wrapper.h"
#include "game/services/xml_reader.h"
#include "platform/device.h"
#include "platform/log.h"

namespace holdover {
namespace {

// The entries of the priority list.
enum class Rotation { Video, Interstitial, Banner };

// RunActions indexes this with the numeric value of Actiontype, so the names must keep that enum's
// order and a new action needs its name at the same position.
constexpr const char* kActionNames[] = {"Launch_Ad", "Menu_Play",  "LvlSelection_Play", "Upgrade_Play", "Lvl_Win",
                                        "Lvl_Fail",  "Pause_Home", "Pause_Click",       "LC_Next"};

const char* spelt(bool value) {
    return value ? "True" : "False";
}

// So does a rotation that a short priority list says nothing about.
bool stays_at_first(const Ad_Configs& config, Rotation rotation) {
    // The value of a Rotation is its position in AdPriorityList. With a list of {1, 0}, videos
    // stay at their first network, interstitials rotate, and banners, whose position 2 lies past
    // the end, stay.
    const auto entry = static_cast<std::size_t>(rotation);
    return entry >= config.AdPriorityList.size() || config.AdPriorityList[entry] == 1;
}

// A rotation that has not begun, or that stays, starts at its first network, even in an empty list.
int next_turn(int index, const std::vector<int>& networks, bool stays) {
    // With three networks the index runs -1, 0, 1, 2 and then 0 again.
    if (index < 0 || stays) return 0;
    // An empty list would mean a division by zero in the next line, so the index just counts on.
    if (networks.empty()) return index + 1;
    return (index + 1) % static_cast<int>(networks.size());
}

}  // namespace

void AdManager::setNextInterstitialAdIndex() {
    const bool stays = stays_at_first(*M_Ad_Configs, Rotation::Interstitial);
    AdIndexAtRAdsList = next_turn(AdIndexAtRAdsList, M_Ad_Configs->RotationAdsList, stays);
}

void AdManager::setNextVideoAdIndex() {
    const bool stays = stays_at_first(*M_Ad_Configs, Rotation::Video);
    AdIndexAtVideoRAdsList = next_turn(AdIndexAtVideoRAdsList, M_Ad_Configs->RotationVideoAdsList, stays);
}

void AdManager::SetBannerAdIndex() {
    const bool stays = stays_at_first(*M_Ad_Configs, Rotation::Banner);
    AdIndexAtBannerAdsList = next_turn(AdIndexAtBannerAdsList, M_Ad_Configs->RotationBannerAdsList, stays);
}

void AdManager::SetInitialAdIndex() {
    IsForceHideBannerAd = true;
    // A value of -1 means not begun, which next_turn turns into 0 whatever the priority list says.
    // The three setters below therefore leave each rotation at its first network.
    AdIndexAtRAdsList = AdIndexAtVideoRAdsList = AdIndexAtBannerAdsList = -1;
    M_Ad_Configs->restart_pacing();
    setNextInterstitialAdIndex();
    setNextVideoAdIndex();
    SetBannerAdIndex();
}

void AdManager::RunActions(Actiontype CurrentAction, int LvlNo, int /*score*/) {
    CurrentLevel = LvlNo;
    const int number = static_cast<int>(CurrentAction);
    const bool document_settled = XMLReader::Instance && XMLReader::Instance->IsXmlDataLoaded;
    log::error("------- RunActions ActionType={} Currentlevelnumber{}::currentActionindex={}", kActionNames[number],
               LvlNo, number);
    log::info("RRRRRRRRRRR IsXml loaded={}", spelt(document_settled));
    // Skipped until the document has loaded, then run once, as RequestRwdFirstTime closes it.
    // While IsRwdAdBreakEnabled is 1 the request is left to ShowRewardVideoWithCallback.
    if (document_settled && M_Ad_Configs->IsRwdAdBreakEnabled != 1 && !RequestRwdFirstTime) {
        log::error("------- RunActions RequestRewardVideo Call 1111111");
        RequestRewardVideo();
        RequestRwdFirstTime = true;
    }

    // A reference into the configuration, so that clearing IsActive below lasts beyond this call.
    Ad_ButtonAction& point = M_Ad_Configs->entry(CurrentAction);
    if (!point.IsActive) return;
    ShowAd();
    // The launch entry is used up by its first attempt, even if ShowAd refused it.
    if (CurrentAction == Actiontype::Launch_Ad) point.IsActive = false;
}

// This overload goes straight to the wrapper and bypasses the pacing: neither AdDelay, the
// starting level nor an action's IsActive is consulted.
void AdManager::RunActions(PageType /*CurrentPage*/, int LvlNo, int /*score*/) {
    CurrentLevel = LvlNo;
    if (AD_Wrapper::instance) AD_Wrapper::instance->ShowInterstitial();
}

void AdManager::ShowAd() {
    log::info("------------- ShowAd currentlevel={}", CurrentLevel);
    Ad_Configs& config = *M_Ad_Configs;
    const auto now = static_cast<float>(game_time::now());
    // With a last ad at 100 and an AdDelay of 30, a call at 129 is refused and one at 130 is
    // granted. A refusal changes no state, so it does not push the next ad back.
    const bool due = now >= config.LastAdShownTime + static_cast<float>(config.AdDelay);
    // CurrentLevel is whatever RunActions stored last. With AdStartFromlvl at 3, level 2 is
    // refused and level 3 passes.
    if (!due || AdIndexAtRAdsList < 0 || config.RotationAdsList.empty() || CurrentLevel < config.AdStartFromlvl)
        return log::error("------- Wait for addelay or Ads Not Activated");
    log::info("------------- Interstitial granted");
    config.LastAdShownTime = now;
    setNextInterstitialAdIndex();
}

void AdManager::RequestRewardVideo() {
    log::info("------------ Rewarded video requested");
}

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
    log::info("------------ ShowRewardVideoWithCallback Ad 111111");
    // Stored before the wrapper is called, because VideoWatchedSuccessfully takes it from here. It
    // replaces a callback still waiting from an earlier video that earned no reward.
    RewardSuccessEvent = std::move(SuccessCallback);
    log::info("------------ ShowRewardVideoWithCallback 22222");
    if (M_Ad_Configs->IsRwdAdBreakEnabled == 1) {
        RequestRewardVideo();
    } else {
        log::info("------------ ShowRewardVideoWithCallback 33333");
        setNextVideoAdIndex();
    }
    if (AD_Wrapper::instance) AD_Wrapper::instance->ShowRewarded(bound([this] { VideoWatchedSuccessfully(true); }));
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
    // The member is emptied before the callback runs, so it runs at most once, and a callback that
    // asks for another video can store a new one without losing it.
    if (const auto callback = std::exchange(RewardSuccessEvent, {})) callback(isRewarded);
}

// Asking has a side effect: the video index moves to the network that was weighed, and stays there
// when the answer is true.
bool AdManager::IsOtherAdNetworkAvailable(int Value) {
    const std::vector<int>& networks = M_Ad_Configs->RotationVideoAdsList;
    if (networks.empty()) return false;
    // While rotating, just the next turn is compared. With networks {4, 4, 6}, index 0 and Value
    // 4, the index becomes 1 and the answer is false; a second call reaches 6 and returns true.
    if (!stays_at_first(*M_Ad_Configs, Rotation::Video)) {
        setNextVideoAdIndex();
        return networks[AdIndexAtVideoRAdsList] != Value;
    }
    // A staying rotation would be put back to 0 by setNextVideoAdIndex, so the list is searched
    // instead. With {3, 3, 8} and Value 3 the index becomes 2; if no entry differs, it is left
    // alone.
    const auto other = std::ranges::find_if(networks, [&](int network) { return network != Value; });
    if (other == networks.end()) return false;
    AdIndexAtVideoRAdsList = static_cast<int>(other - networks.begin());
    return true;
}

bool AdManager::isWifi_OR_Data_Availble() {
    return device::reachability() != device::Reachability::None;
}

void AdManager::CheckNShowBannerAd() {
    log::error(" BBBBBB Check NShowBannerAd IsShowBannerAd={}::IsForceHideBannerAd={}", spelt(IsShowBannerAd),
               spelt(IsForceHideBannerAd));
}

void AdManager::hideBannerAd() {
    log::error("--- AdManager HideBanner Ad");
}

}  // namespace holdover
