/*
 * Animates a button through tweens, using the scale it had at creation as the reference. A press
 * shrinks and greys the object and then punches its scale, and a release or click restores size
 * and colour.
 */
#include "game/prototype/click_button_effect.h"

#include "engine/tween/tween.h"

namespace holdover {
namespace {
constexpr float kPressedScale = 0.9f;
constexpr float kGrey = 0.5f;
}  // namespace

void ClickButtonEffect::on_create() {
    orgScale = object().local_scale();
}

void ClickButtonEffect::on_press() {
    // A quick second press can catch the object in mid-tween, so the press starts again from full
    // size.
    tween::stop(object());
    object().set_local_scale(orgScale);
    tween::scale(object(), {.all = orgScale * kPressedScale,
                            .time = 0.3f,
                            .ease = Ease::OutBack,
                            .on_complete = bound(&ClickButtonEffect::onCompleteTween)});
    tween::fade(object(), {.r = kGrey, .g = kGrey, .b = kGrey, .a = 1, .time = 0.2f});
}

void ClickButtonEffect::onCompleteTween() {
    tween::punch_scale(object(), {.x = 0.25f, .y = 0.25f, .time = 0.5f});
}

void ClickButtonEffect::on_release() {
    tween::scale(object(), {.all = orgScale, .time = 0.3f, .ease = Ease::InOutBack});
    tween::fade(object(), {.r = 1, .g = 1, .b = 1, .a = 1, .time = 0.3f});
}

void ClickButtonEffect::on_click() {
    // Ends a press animation that would compete with the return to full size.
    tween::stop(object());
    on_release();
}

}  // namespace holdover
