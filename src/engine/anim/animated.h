#pragma once

#include <memory>
#include <vector>

#include "engine/anim/rig.h"
#include "engine/scene/component.h"

namespace holdover {

class ScreenGauge;

// What Animator and ClipPlayer share: a clip file, the objects it poses, and one clip running with a blend into it.
class Animated : public Component {
public:
    Asset<anim::ClipSet> clips;
    float speed = 1;
    bool real_time = false;

    void describe(Fields& f) override;
    void on_create() override;

    // Moves every running one on by a frame.
    static void advance_all();

    // Below this many pixels across on screen a figure is posed only every other frame, by turns with the others of
    // its size; its clock, its events and its blends still run every frame.
    static constexpr float kEveryFrameFromPixels = 64;

protected:
    static constexpr int kNoClip = -1;

    virtual void advance(float seconds) = 0;

    // Starts a clip from its beginning, blending from the present pose. kNoClip stands for the rest pose.
    void begin_clip(int clip, float blend_seconds);
    // Poses the objects `seconds` later, the clip running at `rate`, and calls the events passed on the way.
    void run_clip(float seconds, float rate);
    // Poses the objects without counting as a frame: the next clip still starts without a blend.
    void show_first_frame();
    void forget_pose() { has_pose_ = false; }

    int clip() const { return clip_; }
    // Counts on through loops and past the end.
    float clip_time() const { return time_; }
    bool has_run_out() const;
    bool is_blending() const { return blend_time_ < blend_length_; }

private:
    void apply_pose();
    // Whether a frame passes without posing, by the figure's size on screen.
    bool may_skip_pose(const ScreenGauge& gauge) const;
    void call_events(float from, float to);

    std::shared_ptr<anim::Rig> rig_;
    std::vector<ObjectRef> objects_;
    // Packed as the rig packs them.
    std::vector<float> pose_;
    std::vector<float> blend_from_;
    int clip_ = kNoClip;
    float time_ = 0;
    float blend_time_ = 0;
    float blend_length_ = 0;
    bool has_pose_ = false;
    // Whether this frame's pose is left out, and whether one left out is still owed.
    bool skips_pose_ = false;
    bool owes_pose_ = false;
    // From the animated object to its farthest bone, as it was fitted.
    float reach_ = 0;
};

}  // namespace holdover
