/*
 * Works out one frame of a clip in two passes over the same local poses. The constructor of Solver
 * starts each bone at rest and lays curves and waves over it; solve then bends one limb after
 * another towards its goal. frame_of reads those poses back as they stand, so a limb sees the ones
 * solved before it.
 */
#include "engine/anim/pose_solver.h"

#include "engine/anim/clip_set.h"

namespace holdover::anim {
namespace {

// A limb is never quite straight or quite folded, where its plane would be undefined.
constexpr float kSlack = 1e-4f;

// A place in the animated object's space.
struct Frame {
    Vec3 position;
    Quat rotation;
};

class Solver {
public:
    Solver(const Clip& clip, const std::vector<Bone>& bones, float time) : clip_(clip), bones_(bones), time_(time) {
        pose.reserve(bones.size());
        for (const Bone& bone : bones) {
            BonePose& local = pose.emplace_back(bone.rest);
            if (bone.track == Bone::kNone) continue;
            local.scale *= value(bone.track, Scale, Vec3(1));
            // The end of a reaching limb is left to solve, which reads its curves as a goal in
            // some space and not as offsets from rest.
            if (!curve(bone.track, Reach).empty()) continue;
            local.position += value(bone.track, Position, {}) + waves(bone.track, &Wave::position);
            local.rotation *= from_euler(value(bone.track, Rotation, {}) + waves(bone.track, &Wave::rotation));
        }
    }

    void solve(const Limb& limb) {
        const int end = bone_of(limb.end);
        // An absent end comes back from bone_of as bone 0, so an optional limb is passed over.
        if (end == 0 || curve(limb.end, Reach).empty()) return;
        const int lower = bones_[end].parent, upper = bones_[lower].parent;
        const Frame mount = frame_of(bones_[upper].parent);
        const Frame goal = goal_of(limb.end);

        const Vec3 upper_bone = pose[lower].position, lower_bone = pose[end].position;
        const float a = length(upper_bone), b = length(lower_bone);
        const Vec3 offset = goal.position - frame_of(upper).position;
        // With bones of 3 and 4, a goal 9 away is drawn in to just under 7 and one 0.5 away is
        // pushed out to just over 1.
        const float span = std::clamp(length(offset), std::abs(a - b) + kSlack, a + b - kSlack);
        const Vec3 along = unit(offset);
        const Vec3 hinge = unit(cross(along, mount.rotation * value(limb.end, Bend, limb.joint)));
        // The law of cosines: with bones of 3 and 4 and a span of 5, the joint lies (9 - 16 + 25)
        // / 10 = 1.8 along the line to the goal and sqrt(9 - 3.24) = 2.4 off it.
        const float ahead = (a * a - b * b + span * span) / (2 * span);
        const Vec3 joint = along * ahead + cross(hinge, along) * std::sqrt(std::max(0.0f, a * a - ahead * ahead));

        // Turns a bone's rest offset to `direction` and the normal of its rest plane to the hinge,
        // so both bones fold in one plane.
        const auto aim = [&](Vec3 bone, Vec3 direction) {
            return look_rotation(direction, hinge) * inverse_of(look_rotation(bone, cross(bone, limb.joint)));
        };
        const Quat upper_turn = aim(upper_bone, joint), lower_turn = aim(lower_bone, along * span - joint);
        // The turns are in the animated object's space; undoing the parent's makes each local.
        pose[upper].rotation = inverse_of(mount.rotation) * upper_turn;
        pose[lower].rotation = inverse_of(upper_turn) * lower_turn;
        pose[end].rotation = inverse_of(lower_turn) * goal.rotation;
    }

    std::vector<BonePose> pose;

private:
    const Curve& curve(int track, Channel channel) const { return clip_.curves[track][channel]; }

    CurvePoint point(int track, Channel channel) const {
        return curve(track, channel).empty() ? CurvePoint{} : curve(track, channel).at(time_);
    }

    Vec3 value(int track, Channel channel, Vec3 otherwise) const {
        return curve(track, channel).empty() ? otherwise : curve(track, channel).at(time_).from.value;
    }

    Vec3 waves(int track, Vec3 Wave::*amplitude) const {
        Vec3 sum;
        for (const Wave& wave : clip_.waves)
            if (wave.track == track)
                sum += wave.*amplitude * std::sin(2 * kPi * (wave.cycles * time_ / clip_.length + wave.phase));
        return sum;
    }

    // The animated object stands in for no space and for an optional object that is missing.
    int bone_of(int track) const {
        if (track == SpacedValue::kOwnSpace) return 0;
        const auto found = std::ranges::find(bones_, track, &Bone::track);
        return found == bones_.end() ? 0 : static_cast<int>(found - bones_.begin());
    }

    // Climbs to bone 0, whose own pose is left out as it is the origin. Scales are not carried
    // down.
    Frame frame_of(int bone) const {
        if (bone == 0) return {};
        const Frame parent = frame_of(bones_[bone].parent);
        return {parent.position + parent.rotation * pose[bone].position, parent.rotation * pose[bone].rotation};
    }

    Frame goal_of(int track) const {
        const auto position = [&](const SpacedValue& at) {
            const Frame space = frame_of(bone_of(at.space));
            return space.position + space.rotation * (at.value + waves(track, &Wave::position));
        };
        const auto rotation = [&](const SpacedValue& at) {
            return frame_of(bone_of(at.space)).rotation * from_euler(at.value + waves(track, &Wave::rotation));
        };
        // The two ends of a point may lie in different spaces, so each is brought into the
        // object's before they are mixed.
        const CurvePoint reach = point(track, Reach), turn = point(track, Rotation);
        return {lerp(position(reach.from), position(reach.to), reach.share),
                lerp(rotation(turn.from), rotation(turn.to), turn.share)};
    }

    const Clip& clip_;
    const std::vector<Bone>& bones_;
    float time_;
};

}  // namespace

std::vector<BonePose> solve_pose(const ClipSet& set, const Clip& clip, const std::vector<Bone>& bones, float time) {
    Solver solver(clip, bones, time);
    for (const Limb& limb : set.limbs) solver.solve(limb);
    return std::move(solver.pose);
}

}  // namespace holdover::anim
