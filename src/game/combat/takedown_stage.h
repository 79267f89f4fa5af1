#pragma once

#include <vector>

#include "engine/scene/object.h"

// Setting the scene of a takedown, which happens wherever an enemy was found standing.
namespace holdover::takedown_stage {

// Moves the rig to where the opponent stands, facing his way, or as near to that as leaves the two figures level
// ground, room to fight, and a clear view from each of the `viewpoints` below the rig.
void place(Object& rig, Object& opponent, const std::vector<ObjectRef>& viewpoints);

// Gives every part of `stand_in` the model and the skin of the part of `original` that has its name.
void disguise(Object& stand_in, Object& original);

}  // namespace holdover::takedown_stage
