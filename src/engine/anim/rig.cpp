/*
 * Fits a clip set to a hierarchy of objects and plays its clips there as flat runs of floats.
 * Rig::fit lists the bones and reuses an equal rig; sample bakes a clip through solve_pose when
 * first asked for it and mixes two neighbouring frames into a packed pose; apply blends that pose
 * and sets it on the objects. Packing, sampling and applying walk the bones in one order by the
 * same flags, so a change to the layout must reach them all.
 */
#include "engine/anim/rig.h"

#include <fmt/core.h>

#include "engine/anim/clip_set.h"
#include "engine/anim/pose_solver.h"
#include "engine/core/fault.h"
#include "engine/core/fetch.h"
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

// What a packed pose holds of one bone.
void append(std::vector<float>& frames, const Bone& bone, const BonePose& pose) {
    if (bone.moves) append(frames, pose.position);
    if (bone.turns) append(frames, pose.rotation);
    if (bone.scales) append(frames, pose.scale);
}

// Reads a value at `floats` and moves past it.
Vec3 take_vec3(const float*& floats) {
    const Vec3 value{floats[0], floats[1], floats[2]};
    floats += kVec3Floats;
    return value;
}

Quat take_quat(const float*& floats) {
    Quat value;
    value.x = floats[0];
    value.y = floats[1];
    value.z = floats[2];
    value.w = floats[3];
    floats += kQuatFloats;
    return value;
}

// Writes a value at `floats` and moves past it.
void put(float*& floats, Vec3 value) {
    floats[0] = value.x;
    floats[1] = value.y;
    floats[2] = value.z;
    floats += kVec3Floats;
}

void put(float*& floats, Quat value) {
    floats[0] = value.x;
    floats[1] = value.y;
    floats[2] = value.z;
    floats[3] = value.w;
    floats += kQuatFloats;
}

Vec3 mixed(Vec3 from, Vec3 to, float share) {
    return glm::mix(from, to, share);
}

Quat mixed(Quat from, Quat to, float share) {
    return lerp(from, to, share);
}

template <class Value>
Value take(const float*& floats) {
    if constexpr (std::is_same_v<Value, Quat>)
        return take_quat(floats);
    else
        return take_vec3(floats);
}

// Reads the value at `at`, mixed from the one at `from` unless that is null and then written back, and moves both
// past it: a blend begun during another begins from where that one was.
template <class Value>
Value take_mixed(float*& at, const float*& from, float share) {
    // Read through a copy, so that `at` still points at the value when it is written back.
    const float* own = at;
    Value value = take<Value>(own);
    if (!from) {
        at += std::is_same_v<Value, Quat> ? kQuatFloats : kVec3Floats;
        return value;
    }
    value = mixed(take<Value>(from), value, share);
    put(at, value);
    return value;
}

// Gathers bones and their objects under the same indices. The top goes in first, which is where
// the climb in add ends.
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
        // The parent is added first, so a bone's index is higher than its parent's.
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
        // Taken only after add, which may move the bones to new storage.
        Bone& bone = bones[place];
        bone.track = index;
        // Bone 0 begins with a default rest pose and gets its real one here, if a track names it.
        // Otherwise the top's own place does not keep two hierarchies from matching.
        bone.rest = BoneFinder::pose_of(*object);
        bone.moves = track.channels[Position];
        // A limb whose end came earlier may have set this on one of its upper bones, so it is
        // added to and not overwritten.
        bone.turns |= track.channels[Rotation] || track.channels[Reach];
        bone.scales = track.channels[Scale];
        if (!track.channels[Reach]) continue;
        // Bone 0 cannot be part of the limb: an end at 3 with parents 2, 1 and 0 passes, one at 2
        // with parents 1 and 0 does not.
        if (bone.parent <= 0 || bones[bone.parent].parent <= 0)
            fault(fmt::format("{}: the limb of \"{}\" needs two bones above its end", set.name, track.name));
        // Solving the limb turns these two as well, even if no track does, so they need room in
        // the frame.
        bones[bone.parent].turns = bones[bones[bone.parent].parent].turns = true;
    }
    return std::move(bones);
}

}  // namespace

std::shared_ptr<Rig> Rig::fit(ClipSet& set, Object& top, std::vector<ObjectRef>& objects) {
    std::vector<Bone> bones = find_bones(set, top, objects);
    // Rest poses are compared too, float for float: a slight difference makes another rig, which
    // bakes its clips anew.
    for (const auto& rig : set.rigs)
        if (rig->bones_ == bones) return rig;
    return set.rigs.emplace_back(std::make_shared<Rig>(std::move(bones)));
}

Rig::Rig(std::vector<Bone> bones) : bones_(std::move(bones)) {
    // A bone that moves and turns takes 7 floats and one that only turns takes 4, so those two
    // make a frame of 11.
    for (const Bone& bone : bones_) append(rest_frame_, bone, bone.rest);
    frame_size_ = rest_frame_.size();
}

void Rig::sample(const ClipSet& set, int clip, float time, std::vector<float>& pose) {
    pose.resize(frame_size_);
    // With nothing to store, the baked frames would stay empty and be solved again at each call.
    if (frame_size_ == 0) return;
    const Clip& source = set.clips[clip];
    // A clip of 0.5 s gets 30 steps and so 31 frames, the last at its very end.
    const int steps = std::max(1, static_cast<int>(std::round(source.length * kBakedFramesPerSecond)));
    baked_.resize(set.clips.size());
    std::vector<float>& frames = baked_[clip];
    if (frames.empty()) {
        frames.reserve((steps + 1) * frame_size_);
        for (int step = 0; step <= steps; ++step) {
            const std::vector<BonePose> frame = solve_pose(set, source, bones_, source.length * step / steps);
            for (std::size_t i = 0; i < bones_.size(); ++i) append(frames, bones_[i], frame[i]);
        }
    }

    const float place = clamp01(time / source.length) * steps;
    // At the end of that clip `place` is 30; the step is held at 29 with a share of 1, so that
    // there is still a frame after it.
    const int step = std::min(static_cast<int>(place), steps - 1);
    const float share = place - step;
    const float* before = &frames[step * frame_size_];
    const float* after = before + frame_size_;
    float* at = pose.data();
    for (const Bone& bone : bones_) {
        if (bone.moves) put(at, glm::mix(take_vec3(before), take_vec3(after), share));
        if (bone.turns) put(at, lerp(take_quat(before), take_quat(after), share));
        if (bone.scales) put(at, glm::mix(take_vec3(before), take_vec3(after), share));
    }
}

void Rig::apply(std::vector<float>& pose, const std::vector<float>* blend_from, float share,
                const std::vector<ObjectRef>& objects) const {
    float* at = pose.data();
    const float* from = blend_from ? blend_from->data() : nullptr;
    // A bone's object lies apart from the others': its pose and switches are fetched a couple of bones ahead.
    constexpr std::size_t kAhead = 2, kLines = 2;
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        if (i + kAhead < objects.size()) fetch_lines_at(objects[i + kAhead].address(), kLines);
        const Bone& bone = bones_[i];
        if (!bone.moves && !bone.turns && !bone.scales) continue;
        // The floats are taken before the object is looked at, so that a missing one does not
        // shift the values of the bones behind it.
        const Vec3 position = bone.moves ? take_mixed<Vec3>(at, from, share) : Vec3{};
        const Quat rotation = bone.turns ? take_mixed<Quat>(at, from, share) : Quat{};
        const Vec3 scale = bone.scales ? take_mixed<Vec3>(at, from, share) : Vec3{};
        Object* target = objects[i].get();
        if (!target) continue;
        if (bone.moves && bone.turns)
            target->set_local_pose(position, rotation);
        else if (bone.moves)
            target->set_local_position(position);
        else if (bone.turns)
            target->set_local_rotation(rotation);
        if (bone.scales) target->set_local_scale(scale);
    }
}

}  // namespace holdover::anim
