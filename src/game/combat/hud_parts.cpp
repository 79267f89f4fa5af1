#include "game/combat/hud_parts.h"

#include "engine/tween/tween.h"

namespace holdover {
namespace {

constexpr float kPressedScale = 0.88f;
constexpr float kReleaseSeconds = 0.12f;
constexpr float kDipSeconds = 0.45f;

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
    tween::fade(object(), {.a = 1, .time = kDipSeconds, .ease = Ease::Linear});
    tween::fade(
        object(),
        {.a = 0, .time = kDipSeconds, .delay = kDipSeconds + 0.1f, .ease = Ease::Linear, .on_complete = bound([this] {
                                                                                             object().set_active(false);
                                                                                         })});
}

}  // namespace holdover
