#include "engine/anim/rig.h"

#include <fmt/core.h>

#include "engine/anim/clip_set.h"
#include "engine/anim/pose_solver.h"
#include "engine/core/fault.h"
#include "engine/scene/object.h"

namespace holdover::anim {
namespace {

constexpr float kBakedFramesPerSecond = 60;
constexpr std::size_t kVec3Floats = 3, kQuatFloats = 4;

void append(std::vector<float>& frames, Vec3 value) {
    frames.insert(frames.end(), {value.x, value.y, value.z});
}

void append(std::vector<float>& frames, Quat value) {
    frames.insert(frames.end(), {value.x, value.y, value.z, value.w});
}

// Reads a value at `floats` and moves past it.
Vec3 take_vec3(const float*& floats) {
    const Vec3 value{floats[0], floats[1], floats[2]};
    floats += 3;
    return value;
}

Quat take_quat(const float*& floats) {
    Quat value;
    value.x = floats[0];
    value.y = floats[1];
    value.z = floats[2];
    value.w = floats[3];
    floats += 4;
    return value;
}

class BoneFinder {
public:
    explicit BoneFinder(std::vector<ObjectRef>& objects, Object& top) : objects_(objects) {
        objects_ = {top};
        bones.emplace_back();
    }

    // Adds the object and its parents, unless they are there.
    int add(Object& object) {
        const auto found = std::ranges::find(objects_, ObjectRef(object));
        if (found != objects_.end()) return static_cast<int>(found - objects_.begin());
        const int parent = add(*object.parent());
        objects_.emplace_back(object);
        bones.push_back({.parent = parent, .rest = pose_of(object)});
        return static_cast<int>(bones.size()) - 1;
    }

    static BonePose pose_of(const Object& object) {
        return {object.local_position(), object.local_rotation(), object.local_scale()};
    }

    std::vector<Bone> bones;

private:
    std::vector<ObjectRef>& objects_;
};

std::vector<Bone> find_bones(const ClipSet& set, Object& top, std::vector<ObjectRef>& objects) {
    BoneFinder finder(objects, top);
    std::vector<Bone>& bones = finder.bones;
    for (int index = 0; index < std::ssize(set.tracks); ++index) {
        const Track& track = set.tracks[index];
        const ObjectRef object = track.name == "." ? ObjectRef(top) : top.descendant(track.name);
        if (!object && track.optional) continue;
        if (!object) fault(fmt::format("{} animates \"{}\", which is not below {}", set.name, track.name, top.path()));

        const int place = finder.add(*object);
        Bone& bone = bones[place];
        bone.track = index;
        bone.rest = BoneFinder::pose_of(*object);
        bone.moves = track.channels[Position];
        bone.turns |= track.channels[Rotation] || track.channels[Reach];
        bone.scales = track.channels[Scale];
        if (!track.channels[Reach]) continue;
        if (bone.parent <= 0 || bones[bone.parent].parent <= 0)
            fault(fmt::format("{}: the limb of \"{}\" needs two bones above its end", set.name, track.name));
        bones[bone.parent].turns = bones[bones[bone.parent].parent].turns = true;
    }
    return std::move(bones);
}

}  // namespace

BonePose mix(const BonePose& from, const BonePose& to, float share) {
    return {glm::mix(from.position, to.position, share), lerp(from.rotation, to.rotation, share),
            glm::mix(from.scale, to.scale, share)};
}

std::shared_ptr<Rig> Rig::fit(ClipSet& set, Object& top, std::vector<ObjectRef>& objects) {
    std::vector<Bone> bones = find_bones(set, top, objects);
    for (const auto& rig : set.rigs)
        if (rig->bones_ == bones) return rig;
    return set.rigs.emplace_back(std::make_shared<Rig>(std::move(bones)));
}

Rig::Rig(std::vector<Bone> bones) : bones_(std::move(bones)) {
    for (const Bone& bone : bones_)
        frame_size_ +=
            (bone.moves ? kVec3Floats : 0) + (bone.turns ? kQuatFloats : 0) + (bone.scales ? kVec3Floats : 0);
}

void Rig::sample(const ClipSet& set, int clip, float time, std::vector<BonePose>& pose) {
    pose.resize(bones_.size());
    std::ranges::transform(bones_, pose.begin(), &Bone::rest);
    if (frame_size_ == 0) return;
    const Clip& source = set.clips[clip];
    const int steps = std::max(1, static_cast<int>(std::round(source.length * kBakedFramesPerSecond)));
    baked_.resize(set.clips.size());
    std::vector<float>& frames = baked_[clip];
    if (frames.empty()) {
        frames.reserve((steps + 1) * frame_size_);
        for (int step = 0; step <= steps; ++step) {
            const std::vector<BonePose> frame = solve_pose(set, source, bones_, source.length * step / steps);
            for (std::size_t i = 0; i < bones_.size(); ++i) {
                if (bones_[i].moves) append(frames, frame[i].position);
                if (bones_[i].turns) append(frames, frame[i].rotation);
                if (bones_[i].scales) append(frames, frame[i].scale);
            }
        }
    }

    const float place = clamp01(time / source.length) * steps;
    const int step = std::min(static_cast<int>(place), steps - 1);
    const float share = place - step;
    const float* before = &frames[step * frame_size_];
    const float* after = before + frame_size_;
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const Bone& bone = bones_[i];
        BonePose& at = pose[i];
        if (bone.moves) at.position = glm::mix(take_vec3(before), take_vec3(after), share);
        if (bone.turns) at.rotation = lerp(take_quat(before), take_quat(after), share);
        if (bone.scales) at.scale = glm::mix(take_vec3(before), take_vec3(after), share);
    }
}

}  // namespace holdover::anim
