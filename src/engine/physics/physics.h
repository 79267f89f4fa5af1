#pragma once

#include <optional>
#include <vector>

#include "engine/physics/collider.h"

// Queries see every transform and activation change at once, also at time scale 0. They hit triggers; a ray ignores a
// collider that holds its origin.
namespace holdover::physics {

constexpr float kUnlimited = 1e5f;

struct Hit {
    Ref<Collider> collider;
    // The collider's own object.
    ObjectRef object;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

std::optional<Hit> raycast(Ray ray, float range = kUnlimited, LayerMask mask = kDefaultRayMask);
std::optional<Hit> linecast(Vec3 from, Vec3 to, LayerMask mask = kDefaultRayMask);
// False if the ray cannot meet the collider within `range`; true only that it may. Far cheaper than a cast, which
// walks the trees and looks at all that the ray passes.
bool may_reach(const Collider& collider, Ray ray, float range = kUnlimited);
// Judges a collider by what it is: by nothing but whether it is a trigger and its object's tag. The space keeps each
// answer until some tag changes.
using Wanted = bool (*)(const Collider&);

// Nearest first. Only of colliders that `wanted` accepts: those it turns away are not brought up to date for the ray,
// which spares one that looks past a moving crowd from refreshing the crowd.
std::vector<Hit> raycast_all(Ray ray, float range = kUnlimited, LayerMask mask = kDefaultRayMask,
                             Wanted wanted = nullptr);
// In an order that depends only on the course of the game.
std::vector<Ref<Collider>> overlap_sphere(Vec3 centre, float radius, LayerMask mask = kDefaultRayMask);

// Neither collisions nor trigger events between the two: for layers in the rest of the process, for colliders while
// both run.
void ignore_collisions(int layer_a, int layer_b);
void ignore_collisions(Collider& a, Collider& b);
// Lets two colliders meet again after `ignore_collisions`, from the next fixed step.
void heed_collisions(Collider& a, Collider& b);

}  // namespace holdover::physics
