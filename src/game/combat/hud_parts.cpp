#include "game/combat/hud_parts.h"

#include "engine/tween/tween.h"

namespace holdover {
namespace {

constexpr float kPressedScale = 0.88f;
constexpr float kReleaseSeconds = 0.12f;
constexpr float kDipSeconds = 0.45f;
// A dip is darkest at the cut, and even there the picture shows faintly through: held black across the cut, the screen
// went blank for a few frames, which reads as a fault rather than a cut.
constexpr float kDeepest = 0.9f;
// How long a cut already made stays behind the fully dark screen.
constexpr float kDarkSeconds = 0.1f;

}  // namespace

void HudButton::on_frame() {
    if (depth_ == 0) return;
    depth_ = std::max(0.0f, depth_ - game_time::real_delta() / kReleaseSeconds);
    object().set_local_scale(rest_scale_ * lerp(1.0f, kPressedScale, depth_));
}

void HudButton::on_disable() {
    depth_ = 0;
    object().set_local_scale(rest_scale_);
}

void ScreenDip::on_enable() {
    tween::fade(object(), {.a = kDeepest, .time = kDimSeconds, .ease = Ease::Linear});
    clear_after(kDimSeconds);
}

void ScreenDip::from_dark() {
    tween::stop(object());
    tween::fade(object(), {.a = 1, .time = 0});
    clear_after(kDarkSeconds);
}

void ScreenDip::clear_after(float delay) {
    tween::fade(object(),
                {.a = 0, .time = kDipSeconds, .delay = delay, .ease = Ease::Linear, .on_complete = bound([this] {
                                                                                        object().set_active(false);
                                                                                    })});
}

void dim_from_dark(Object& dimmer) {
    dimmer.set_active(true);
    if (const Ref<ScreenDip> dip = dimmer.get<ScreenDip>()) dip->from_dark();
}

}  // namespace holdover
