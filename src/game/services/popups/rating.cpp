/*
 * Asks the player for a rating in two independent ways. RatePage lights stars and sends high
 * counts to the store, then saves the answer and raises an event that disables the button of each
 * enabled RateBtnHandler. RatePopup is an overlay animated by tweens on its own object, with its
 * own save key and an event that its next Close raises and empties.
 */
#include "game/services/popups/rating.h"

#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "game/services/ad_manager.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/save_store.h"

namespace holdover {
namespace {

constexpr const char* kIsRatedKey = "IsRated";
constexpr int kLeastStarsForStore = 4;

constexpr float kSwingAngle = -40;
constexpr float kGrowSeconds = 0.5f;
constexpr float kTintAlpha = 0.75f;
constexpr float kLockedSeconds = 6;

}  // namespace

bool RatePage::is_rated() {
    // Anything but "false" counts as rated, and a missing key reads as "false".
    return save::get_string(kIsRatedKey, "false") != "false";
}

void RatePage::describe(Fields& f) {
    Popup::describe(f);
    f("FillStars", FillStars);
    f("RateBtn", RateBtn);
    f("ThankYouBtn", ThankYouBtn);
    f("Desc", Desc);
    f.handler("StarClick", this, &RatePage::StarClick);
    f.handler("RateClick", this, &RatePage::RateClick);
    f.handler("ThankYouClick", this, &RatePage::ThankYouClick);
}

void RatePage::on_create() {
    instance = this;
    Close();
}

void RatePage::Open() {
    StarClick(0);
    slide_in(kFromAbove);
}

// The stars beyond the count go out too: left lit, five stars would stand beside a two-star thank-you.
void RatePage::StarClick(int StarCount) {
    for (int i = 0; i < std::ssize(FillStars); ++i) FillStars[i]->set_active(i < StarCount);
    // One to three stars show the thank-you button, four or five the store button, and zero
    // neither.
    RateBtn->set_active(StarCount >= kLeastStarsForStore);
    ThankYouBtn->set_active(StarCount > 0 && StarCount < kLeastStarsForStore);
}

void RatePage::RateClick() {
    device::open_url(device::store_page());
    // Opening the store counts as having rated, whatever the player does there.
    ThankYouClick();
}

void RatePage::ThankYouClick() {
    // Saved before the event, so a listener that calls is_rated gets the new answer.
    save::set_string(kIsRatedKey, "true");
    RateSuccessCallBack();
    Close();
}

// The game may have been rated while the button was hidden.
void RateBtnHandler::on_enable() {
    RatePage::RateSuccessCallBack.add(this, &RateBtnHandler::SuccessCallBack);
    object().get<Button>()->interactable = !RatePage::is_rated();
}

void RateBtnHandler::on_start() {
    object().get<Button>()->action.calls.push_back(bound(&RateBtnHandler::RateClicked));
}

void RateBtnHandler::RateClicked() {
    if (AdManager::instance) AdManager::instance->ShowRatePopUp();
}

void RateBtnHandler::SuccessCallBack() {
    log::info("The game has been rated");
    object().get<Button>()->interactable = false;
}

void RateBtnHandler::FailCallBack() {
    log::info("The game has not been rated");
    object().get<Button>()->interactable = true;
}

void RatePopup::describe(Fields& f) {
    f("CloseButton", CloseButton);
    f.handler("Open", this, &RatePopup::Open);
    f.handler("Close", this, &RatePopup::Close);
    f.handler("RateNow", this, &RatePopup::RateNow);
}

void RatePopup::on_create() {
    _instance = this;
    localTint = object().get<Image>();
    Overlay::on_create();
}

void RatePopup::Open() {
    object().set_active(true);
    // Drops a closing animation, whose completion would hide the popup again. The resets below are
    // needed because Close leaves the object turned and at zero scale, which the from-tweens would
    // take as their goal.
    tween::stop(object());
    object().set_local_pose({}, {});
    object().set_local_scale(Vec3(1));
    tween::rotate_from(object(), {.z = kSwingAngle, .ease = Ease::OutElastic, .local = true});
    tween::scale_from(object(), {.x = 0, .y = 0, .time = kGrowSeconds, .on_complete = bound(&RatePopup::ActiveTint)});
    // The tint stays clear for the half second of growth, then ActiveTint darkens it to 0.75 over
    // a quarter of a second.
    ChangeAlpha(0);
    localTint->set_enabled(true);
    start(unlock_close_button());
}

Routine RatePopup::unlock_close_button() {
    CloseButton->interactable = false;
    co_await seconds(kLockedSeconds);
    CloseButton->interactable = true;
}

void RatePopup::ActiveTint() {
    tween::value(object(), {.to = kTintAlpha, .time = 0.25f, .on_update = bound(&RatePopup::ChangeAlpha)});
}

void RatePopup::ChangeAlpha(float currentAlpha) {
    localTint->color = {0, 0, 0, currentAlpha};
}

// It goes once it has shrunk away: left up at no size, it would still be the topmost overlay, taking the back key and
// keeping every other popup waiting.
void RatePopup::Close() {
    // The tint sits on the object that shrinks, so it goes out first instead of shrinking in view.
    localTint->set_enabled(false);
    tween::rotate(object(), {.z = kSwingAngle, .ease = Ease::OutElastic, .local = true});
    const auto hide = bound([this] { object().set_active(false); });
    tween::scale(object(), {.x = 0, .y = 0, .time = kGrowSeconds, .on_complete = hide});
    // The event is emptied before it is called, so a handler that subscribes during the call is
    // kept for the following Close.
    std::exchange(ClosePopupEvent, {})();
}

void RatePopup::RateNow() {
    save::set_string(kRatedKey, "true");
    Close();
}

}  // namespace holdover
