#include "engine/anim/animated.h"

#include "engine/anim/clip_set.h"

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
    for (const anim::Bone& bone : rig_->bones()) pose_.push_back(bone.rest);
    everything_animated.emplace_back(this);
}

void Animated::advance_all() {
    std::erase_if(everything_animated, [](const Ref<Animated>& animated) { return !animated; });
    // By index, because an event may create more.
    for (std::size_t i = 0; i < everything_animated.size(); ++i) {
        Animated* animated = everything_animated[i].get();
        if (!animated || !animated->is_running()) continue;
        const float seconds = animated->real_time ? game_time::real_delta() : game_time::delta();
        animated->guarded([&] { animated->advance(seconds * animated->speed); });
    }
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
    apply_pose();
    if (clip_ != kNoClip) call_events(before, time_);
}

void Animated::show_first_frame() {
    if (!has_pose_) apply_pose();
}

bool Animated::has_run_out() const {
    if (clip_ == kNoClip) return true;
    const anim::Clip& running = clips->clips[clip_];
    return !running.loop && time_ >= running.length;
}

void Animated::apply_pose() {
    if (!rig_) return;
    const std::vector<anim::Bone>& bones = rig_->bones();
    if (clip_ == kNoClip) {
        std::ranges::transform(bones, pose_.begin(), &anim::Bone::rest);
    } else {
        const anim::Clip& running = clips->clips[clip_];
        rig_->sample(*clips, clip_, running.loop ? std::fmod(time_, running.length) : time_, pose_);
    }

    const bool blending = is_blending();
    const float share = blending ? anim::smooth_step(blend_time_ / blend_length_) : 1;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (blending) pose_[i] = mix(blend_from_[i], pose_[i], share);
        Object* target = objects_[i].get();
        if (!target) continue;
        if (bones[i].moves) target->set_local_position(pose_[i].position);
        if (bones[i].turns) target->set_local_rotation(pose_[i].rotation);
        if (bones[i].scales) target->set_local_scale(pose_[i].scale);
    }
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
