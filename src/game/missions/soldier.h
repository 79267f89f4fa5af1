#pragma once

#include <optional>

#include "engine/physics/physics.h"

// What the brain, the hostage roles and the simple soldier have in common.
namespace holdover {

class Animator;
class NavAgent;

namespace soldier {

// The values of the soldier animator's "Animcount".
enum class Cue { Idle = 0, Run = 1, SitHurt = 5, Sit = 6, StandHurt = 7, Stand = 8, Rise = 11, Final = 20 };
void cue(Animator& animator, Cue value);

// Nearer than this to where he was heading, he is there.
constexpr float kArrivalRadius = 2;
// How fast he turns to a target: the share of the remaining angle, per second.
constexpr float kTurnRate = 5;
// From noticing something to acting on it.
constexpr float kIdentificationTime = 7;

// Markers and spawn points lie on the ground, and a soldier's root is well above it.
void lift_off_ground(Object& body);

// Turns about the vertical axis by that share of the way.
void turn_towards(Object& body, Vec3 target, float share = 1);

bool is_walking(const NavAgent& agent);
// True in the one frame in which an arriving agent comes to rest.
bool is_arriving(const NavAgent& agent);
// How long a patrol rests in the idle clip that is playing.
float rest_time(const Animator& animator);

// A ray that passes through the soldier's own limbs and sensors.
std::optional<physics::Hit> cast_from(const Object& body, Ray ray, float range, LayerMask mask);

}  // namespace soldier
}  // namespace holdover
