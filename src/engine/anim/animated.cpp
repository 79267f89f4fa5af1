#include "engine/anim/animated.h"

#include "engine/anim/clip_set.h"
#include "engine/core/fetch.h"
#include "engine/render/camera.h"

namespace holdover {
namespace {

// In creation order.
std::vector<Ref<Animated>> everything_animated;

}  // namespace

void Animated::describe(Fields& f) {
    f("clips", clips);
    f("speed", speed);
    f("real_time", real_time);
}

void Animated::on_create() {
    rig_ = anim::Rig::fit(*clips, object(), objects_);
    pose_ = rig_->rest_frame();
    for (const ObjectRef& bone : objects_)
        if (bone) reach_ = std::max(reach_, distance(bone->position(), object().position()));
    everything_animated.emplace_back(this);
}

void Animated::advance_all() {
    std::erase_if(everything_animated, [](const Ref<Animated>& animated) { return !animated; });
    const ScreenGauge gauge;
    const bool odd_frame = game_time::frame() % 2 != 0;
    // By index, because an event may create more. Each is fetched a couple ahead: a crowd's do not fit in the cache.
    constexpr std::size_t kAhead = 2, kLines = 4;
    for (std::size_t i = 0; i < everything_animated.size(); ++i) {
        if (i + kAhead < everything_animated.size()) fetch_lines_at(everything_animated[i + kAhead].address(), kLines);
        Animated* animated = everything_animated[i].get();
        if (!animated || !animated->is_running()) continue;
        animated->skips_pose_ = (i % 2 != 0) != odd_frame && animated->may_skip_pose(gauge);
        const float seconds = animated->real_time ? game_time::real_delta() : game_time::delta();
        animated->guarded([&] { animated->advance(seconds * animated->speed); });
        animated->skips_pose_ = false;
    }
}

bool Animated::may_skip_pose(const ScreenGauge& gauge) const {
    // With no camera there is nothing to judge by. A figure stands about as tall as its reach.
    return gauge.has_cameras() &&
           gauge.pixels_across(object().position(), reach_ / 2, object().layer) < kEveryFrameFromPixels;
}

void Animated::begin_clip(int clip, float blend_seconds) {
    clip_ = clip;
    time_ = blend_time_ = 0;
    blend_length_ = has_pose_ ? blend_seconds : 0;
    blend_from_ = pose_;
}

void Animated::run_clip(float seconds, float rate) {
    const float before = time_;
    time_ += seconds * rate;
    blend_time_ += seconds;
    has_pose_ = true;
    // The last frame of a clip that has run out is always shown, as none may follow.
    owes_pose_ = skips_pose_ && (!has_run_out() || is_blending());
    if (!owes_pose_) apply_pose();
    if (clip_ != kNoClip) call_events(before, time_);
}

void Animated::show_first_frame() {
    if (!has_pose_ || owes_pose_) apply_pose();
    owes_pose_ = false;
}

bool Animated::has_run_out() const {
    if (clip_ == kNoClip) return true;
    const anim::Clip& running = clips->clips[clip_];
    return !running.loop && time_ >= running.length;
}

void Animated::apply_pose() {
    if (!rig_) return;
    if (clip_ == kNoClip) {
        pose_ = rig_->rest_frame();
    } else {
        const anim::Clip& running = clips->clips[clip_];
        rig_->sample(*clips, clip_, running.loop ? std::fmod(time_, running.length) : time_, pose_);
    }
    const bool blending = is_blending();
    const float share = blending ? anim::smooth_step(blend_time_ / blend_length_) : 1;
    rig_->apply(pose_, blending ? &blend_from_ : nullptr, share, objects_);
}

void Animated::call_events(float from, float to) {
    const anim::Clip& running = clips->clips[clip_];
    for (const anim::ClipEvent& event : running.events) {
        const float laps = running.loop ? std::ceil((from - event.time) / running.length) : 0;
        const float due = event.time + laps * running.length;
        // One at the very end is due when the clip runs out, as no frame follows.
        const bool ends_now = !running.loop && from < running.length && to >= running.length;
        if (due < from || (due >= to && !ends_now) || (!running.loop && from >= running.length)) continue;
        Action action;
        read_field(FieldText{event.call, "call", &event.source, &object()}, action);
        action();
    }
}

}  // namespace holdover
