#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace holdover::anim {

struct ClipSet;

struct BonePose {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1};

    bool operator==(const BonePose&) const = default;
};

// An object that a clip file names, or one on the way down to it.
struct Bone {
    static constexpr int kNone = -1;

    int parent = kNone;
    int track = kNone;
    BonePose rest;
    bool moves = false, turns = false, scales = false;

    bool operator==(const Bone&) const = default;
};

// A clip file fitted to a hierarchy. Equal hierarchies share one rig, and so its baked clips.
class Rig {
public:
    // Takes the objects' present pose as their rest pose and fills `objects` with the object of each bone.
    static std::shared_ptr<Rig> fit(ClipSet& set, Object& top, std::vector<ObjectRef>& objects);

    explicit Rig(std::vector<Bone> bones);

    // Parents come first; bone 0 is the animated object.
    const std::vector<Bone>& bones() const { return bones_; }
    // A pose is packed: for bone after bone, its position if it moves, its rotation if it turns and its scale if it
    // scales, each as floats. It holds nothing of what no clip sets, so that a crowd's poses take few cache lines.
    // The rest pose.
    const std::vector<float>& rest_frame() const { return rest_frame_; }
    // The packed pose, `time` seconds into a clip.
    void sample(const ClipSet& set, int clip, float time, std::vector<float>& pose);
    // Mixes `pose` from `blend_from` by `share` unless that is null, and sets what it holds on `objects`, those of the
    // bones, of which the empty are passed over.
    void apply(std::vector<float>& pose, const std::vector<float>* blend_from, float share,
               const std::vector<ObjectRef>& objects) const;

private:
    std::vector<Bone> bones_;
    // By clip: frame after frame of all bones, each with only what it moves, turns and scales, so that a crowd playing
    // the same clip at different times reads as little as it can; empty until first played.
    std::vector<std::vector<float>> baked_;
    // Floats in a frame.
    std::size_t frame_size_ = 0;
    std::vector<float> rest_frame_;
};

}  // namespace holdover::anim
