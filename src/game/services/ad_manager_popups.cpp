// When the hub opens which popup.

#include <algorithm>

#include "game/services/ad_manager.h"
#include "game/services/coin_credit.h"
#include "game/services/date_controller.h"
#include "game/services/popups/coin_offers.h"
#include "game/services/popups/rating.h"
#include "game/services/popups/social.h"
#include "game/services/popups/video_offers.h"
#include "platform/log.h"
#include "platform/save_store.h"

namespace holdover {
namespace {

constexpr DateController::Hours kDailyGiftPeriod{24};
constexpr DateController::Hours kLeastTimeOffline{1};

bool lists(const std::vector<int>& levels, int level) {
    return std::ranges::count(levels, level) > 0;
}

// A page that is absent from the scene is passed over silently, and the caller is not told.
template <class Page, class... Arguments>
void open_if_present(Ref<Page> page, Arguments... arguments) {
    if (page) page->Open(arguments...);
}

// The saved key is shared by the level-complete and level-fail lists, so once it is nonzero
// neither makes the offer again.
void offer_unlock(const Ad_Configs& config, const std::vector<int>& levels, int level) {
    if (config.WatchToUnlockPopDesign == 1 && lists(levels, level) && save::get_int(WatchToUnlockPopUp::kUsedKey) == 0)
        open_if_present(WatchToUnlockPopUp::instance);
}

}  // namespace

// The coins are credited when the wait ends, not when the routine is started.
Routine AdManager::AddCoinsWithDelay(float waitTime, int coins, RewardDescType /*TypeofDesc*/) {
    co_await seconds(waitTime);
    CallbacksController::AddCoinsNew(coins);
}

void AdManager::CheckNDisplayReopenPopups() {
    // At most one page opens, and the gift comes first: 25 hours after the last gift it wins
    // however long the player was away, while 20 hours after it and 2 hours offline the earnings
    // page opens. The choice is made before the page is looked up, so a missing gift page does not
    // let the other one in.
    const auto offline = DateController::Instance->GetTimeSpanDifference_OfflineEarnings();
    const auto since_gift = DateController::Instance->GetTimeSpanDifference_DailyGift();
    if (M_Ad_Configs->DailyGiftsPopDesign == 1 && since_gift >= kDailyGiftPeriod)
        open_if_present(DailyGiftPage::Instance);
    else if (M_Ad_Configs->OfflineEarningsPopDesign == 1 && offline >= kLeastTimeOffline)
        open_if_present(OfflineEarningsPage::Instance, offline.count());
}

void AdManager::CheckAndDisplayLCpopUp(int LvlNo) {
    // At most one popup follows, and a level found in both lists gets the gift box.
    if (!isWifi_OR_Data_Availble()) return;
    log::info("Check And Display LCPopUp LvlNo={}", LvlNo);
    const Ad_Configs& config = *M_Ad_Configs;
    // A gift box with no amounts would have nothing to pay, so the gun offer is weighed in its place.
    if (config.GiftBoxPopDesign == 1 && lists(config.GiftPopInLevels, LvlNo) && !config.GiftBoxCoinsList.empty())
        open_if_present(GiftBoxPopUp::instance);
    else
        offer_unlock(config, config.WatchToUnlockPopList_LC, LvlNo);
}

void AdManager::CheckAndDisplayLFpopUp(int LvlNo) {
    if (isWifi_OR_Data_Availble()) offer_unlock(*M_Ad_Configs, M_Ad_Configs->WatchToUnlockPopList_LF, LvlNo);
}

// The result is false even when a popup has been opened, so it cannot be used to tell whether one
// is up.
bool AdManager::CheckAndDisplayRateNSharePopUp(int LvlNo) {
    log::error("---- Check And Display RatePopup Lvno={}", LvlNo);
    if (!isWifi_OR_Data_Availble()) return false;
    // Rating goes before sharing for a level in both lists; once the game is rated, the same level
    // falls through to the share popup.
    if (lists(M_Ad_Configs->RatingPopInLevels, LvlNo) && !RatePage::is_rated()) {
        log::error("---- Check And Display RatePopup before check ratepop");
        ShowRatePopUp();
    } else if (lists(M_Ad_Configs->SharingPopInLevels, LvlNo)) {
        ShowSharePopUp();
    }
    return false;
}

void AdManager::ShowRatePopUp() {
    open_if_present(RatePage::instance);
}

void AdManager::ShowSharePopUp() {
    open_if_present(SharePage::instance);
}

void AdManager::ShowSocialBtns() {
    open_if_present(SocialBtnsController::instance);
}

void AdManager::HideSocialBtns() {
    if (SocialBtnsController::instance) SocialBtnsController::instance->Close();
}

}  // namespace holdover
