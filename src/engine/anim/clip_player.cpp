#include "engine/anim/clip_player.h"

#include "engine/anim/clip_set.h"

namespace holdover {
namespace {

// Long enough to hide the jump when a clip is cut short, short enough to keep a shot's kick.
constexpr float kShortestBlend = 0.04f;

}  // namespace

void ClipPlayer::describe(Fields& f) {
    Animated::describe(f);
    f("play", opening_clip_);
}

void ClipPlayer::on_enable() {
    if (!opening_clip_.empty() && has_run_out()) restart(opening_clip_);
    if (!settled_) show_first_frame();
}

void ClipPlayer::on_disable() {
    if (object().is_active() || clip() == kNoClip) return;
    forget_pose();
    stop();
}

void ClipPlayer::play(std::string_view clip) {
    cross_fade(clip, 0);
}

void ClipPlayer::restart(std::string_view clip) {
    begin_clip(clips->clip_named(clip), has_run_out() ? 0 : kShortestBlend);
    settled_ = false;
}

void ClipPlayer::cross_fade(std::string_view clip, float seconds) {
    if (is_playing(clip)) return;
    // With nothing playing there is nothing to fade from, and a clip that starts out of sight must start there.
    begin_clip(clips->clip_named(clip), has_run_out() ? 0 : std::max(seconds, kShortestBlend));
    settled_ = false;
}

void ClipPlayer::stop() {
    if (clip() == kNoClip) return;
    begin_clip(kNoClip, kShortestBlend);
    settled_ = false;
}

void ClipPlayer::set_speed(std::string_view clip, float clip_speed) {
    speeds_[clips->clip_named(clip)] = clip_speed;
}

bool ClipPlayer::is_playing(std::string_view name) const {
    return clips->clip_named(name) == clip() && !has_run_out();
}

void ClipPlayer::advance(float seconds) {
    if (settled_) return;
    const auto own_speed = speeds_.find(clip());
    run_clip(seconds, own_speed == speeds_.end() ? 1 : own_speed->second);
    settled_ = has_run_out() && !is_blending();
}

}  // namespace holdover
