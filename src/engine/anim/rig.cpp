#include "engine/anim/rig.h"

#include <fmt/core.h>

#include "engine/anim/clip_set.h"
#include "engine/anim/pose_solver.h"
#include "engine/core/fault.h"
#include "engine/scene/object.h"

namespace holdover::anim {
namespace {

constexpr float kBakedFramesPerSecond = 60;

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

void Rig::sample(const ClipSet& set, int clip, float time, std::vector<BonePose>& pose) {
    const Clip& source = set.clips[clip];
    const int steps = std::max(1, static_cast<int>(std::round(source.length * kBakedFramesPerSecond)));
    baked_.resize(set.clips.size());
    std::vector<BonePose>& frames = baked_[clip];
    if (frames.empty()) {
        frames.reserve((steps + 1) * bones_.size());
        for (int step = 0; step <= steps; ++step) {
            const std::vector<BonePose> frame = solve_pose(set, source, bones_, source.length * step / steps);
            frames.insert(frames.end(), frame.begin(), frame.end());
        }
    }

    const float place = clamp01(time / source.length) * steps;
    const int step = std::min(static_cast<int>(place), steps - 1);
    const BonePose* before = &frames[step * bones_.size()];
    const BonePose* after = before + bones_.size();
    pose.resize(bones_.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) pose[i] = mix(before[i], after[i], place - step);
}

}  // namespace holdover::anim
