/*
 * Works through a screen's popups, at most one a frame. A screen's on_start queues pairs of a test
 * and an action, and OfferQueue::on_frame runs the first action whose test holds, once the screen
 * has been free for 0.4 seconds. MenuOffers also times how long the page and the briefing have
 * been quiet, from static flags set elsewhere, and publishes is_offering in return. ResultOffers
 * picks its offers by whether the level was won or lost.
 */
#include "game/services/offers.h"

#include <algorithm>

#include "game/services/ad_manager.h"
#include "game/services/popups/daily_bonus.h"
#include "game/services/popups/promotions.h"
#include "game/services/popups/rating.h"
#include "game/state/result_screen.h"
#include "platform/save_store.h"

namespace holdover {
namespace {

constexpr float kBreather = 0.4f;
constexpr float kBonusDelay = 4;
// The result has been counted up by then.
constexpr float kResultDelay = 2.5f;

AdManager& hub() {
    return *AdManager::instance;
}

}  // namespace

void OfferQueue::offer(std::function<bool()> is_due, std::function<void()> open) {
    if (AdManager::instance) offers_.push_back({std::move(is_due), std::move(open)});
}

// Tests run here and again in on_frame, many times before an offer opens, so they must not change
// anything.
bool OfferQueue::has_one_due() const {
    return std::ranges::any_of(offers_, [](const Offer& each) { return each.is_due(); });
}

void OfferQueue::on_frame() {
    age_ += game_time::delta();
    free_for_ = Overlay::is_screen_free() ? free_for_ + game_time::delta() : 0;
    if (free_for_ < kBreather) return;
    // An earlier offer that is not yet due does not hold up a later one that is.
    const auto next = std::ranges::find_if(offers_, [](const Offer& each) { return each.is_due(); });
    if (next == offers_.end()) return;
    // Moved out first, because erasing destroys the entry that holds it.
    const auto open = std::move(next->open);
    offers_.erase(next);
    open();
}

void MenuOffers::on_start() {
    // The queue stays empty, but on_frame still runs and keeps is_offering in step with the
    // screen.
    if (save::get_string(PremenuState::Isshown) == "false") return;
    const auto page_settled = [this] { return settled_for_ >= kBreather; };
    offer([page_settled] { return page_settled() && UpdatePopHandler::Instance->is_due(); },
          [] { UpdatePopHandler::Instance->show_now(); });
    offer(page_settled, [] { hub().CheckNDisplayReopenPopups(); });

    // Nothing covers the word of a bonus just claimed.
    const auto settled = [this] {
        return seconds_on_screen() >= kBonusDelay && !DailyBonus_QZ::Instance->is_showing_success();
    };
    const auto briefing_closed = [this] { return briefing_closed_for_ >= kBreather; };
    if (!DailyBonus_QZ::dailyBonusOpened && DailyBonus::CheckDailyCoins() > 0)
        offer([settled, briefing_closed] { return settled() && briefing_closed(); },
              [] { DailyBonus_QZ::Instance->Open(); });
    offer([settled,
           page_settled] { return settled() && page_settled() && !promotion_offered && MenuAdPage::has_promotion(); },
          [] {
              promotion_offered = true;
              MenuAdPage::instance->Open();
          });
}

void MenuOffers::on_frame() {
    // Both clocks advance before the base class runs the tests that read them. is_offering comes
    // last, so that a popup opened in this frame counts.
    settled_for_ = page_is_changing || page_popup_is_open ? 0 : settled_for_ + game_time::delta();
    briefing_closed_for_ = briefing_is_open ? 0 : briefing_closed_for_ + game_time::delta();
    OfferQueue::on_frame();
    is_offering = !Overlay::is_screen_free() || has_one_due();
}

// The page opens after a delay, and must not do so over the next scene.
void MenuOffers::on_destroy() {
    // These are static and would otherwise carry over into the next scene. promotion_offered
    // stays, as it covers the whole run.
    is_offering = page_popup_is_open = briefing_is_open = false;
    if (MenuAdPage::instance) MenuAdPage::instance->cancel_all();
}

void ResultOffers::describe(Fields& f) {
    f("last_rating_level", last_rating_level_);
}

void ResultOffers::on_start() {
    const int level = LevelselectionState::Selectedlevel;
    const auto due = [this] { return seconds_on_screen() >= kResultDelay && !Checklevelstatus::Obj->is_leaving(); };
    if (Checklevelstatus::Showgroup == Checklevelstatus::kLost)
        offer(due, [level] { hub().CheckAndDisplayLFpopUp(level); });
    if (Checklevelstatus::Showgroup != Checklevelstatus::kWon) return;

    offer(due, [level] { hub().CheckAndDisplayLCpopUp(level); });
    offer(due, [level] { hub().CheckAndDisplayRateNSharePopUp(level); });
    if (level == last_rating_level_)
        offer(due, [] {
            // Checked on opening, so a rating given in the popup before it counts. If a check
            // fails, the offer is spent all the same.
            if (AdManager::isWifi_OR_Data_Availble() && !RatePage::is_rated() && !save::has(RatePopup::kRatedKey))
                RatePopup::Instance()->Open();
        });
}

}  // namespace holdover
