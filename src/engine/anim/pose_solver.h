#pragma once

#include <vector>

#include "engine/anim/rig.h"

namespace holdover::anim {

struct Clip;

// The local pose of each bone at one moment of a clip: its curves, its waves, then its limbs.
std::vector<BonePose> solve_pose(const ClipSet& set, const Clip& clip, const std::vector<Bone>& bones, float time);

}  // namespace holdover::anim
