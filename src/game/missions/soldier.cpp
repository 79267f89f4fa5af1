/*
 * Shared movement, animation and ray helpers for soldiers. They are free functions that keep no
 * state: each works on the body, agent or animator passed in.
 */
#include "game/missions/soldier.h"

#include "engine/anim/animator.h"
#include "engine/nav/nav_agent.h"

namespace holdover::soldier {
namespace {

constexpr float kSlowestWalk = 0.5f;
constexpr float kArrivalSpeedLow = 0.085f;
constexpr float kArrivalSpeedHigh = 0.1f;
// A smaller step, in a rotation's components, is the rounding of the trip through angles; taking it would move the
// whole figure for nothing.
constexpr float kLeastTurn = 1e-5f;

}  // namespace

void cue(Animator& animator, Cue value) {
    animator.set_int("Animcount", static_cast<int>(value));
}

void lift_off_ground(Object& body) {
    if (const auto agent = body.get<NavAgent>()) body.set_position(body.position() + kUp * agent->base_offset);
}

// Only the yaw is replaced, so pitch and roll stay as they are. A share of 1 faces the target at
// once; 0.1 covers about a tenth of the turn.
void turn_towards(Object& body, Vec3 target, float share) {
    Vec3 angles = body.euler();
    angles.y = yaw_of(target - body.position());
    const Quat now = body.rotation(), turned = lerp(now, from_euler(angles), share);
    if (rotation_gap(now, turned) >= kLeastTurn) body.set_rotation(turned);
}

bool is_walking(const NavAgent& agent) {
    return length(agent.velocity()) >= kSlowestWalk;
}

// Both bounds are exclusive: a speed of 0.09 counts as arriving, but an agent already at rest does
// not.
bool is_arriving(const NavAgent& agent) {
    const float speed = length(agent.velocity());
    return speed > kArrivalSpeedLow && speed < kArrivalSpeedHigh;
}

// A state 5 seconds long gives a rest of 4.
float rest_time(const Animator& animator) {
    return animator.state_length() - 1;
}

std::optional<physics::Hit> cast_from(const Object& body, Ray ray, float range, LayerMask mask) {
    const auto is_own = [&](const physics::Hit& hit) {
        return hit.object.get() == &body || hit.object->is_inside(body);
    };
    const auto first = physics::raycast(ray, range, mask);
    if (!first || !is_own(*first)) return first;
    // Reached only when the single cast met the body itself, which spares the full cast otherwise.
    // The first foreign hit in the list wins, so the result depends on the order raycast_all
    // gives.
    for (const physics::Hit& hit : physics::raycast_all(ray, range, mask))
        if (!is_own(hit)) return hit;
    return std::nullopt;
}

}  // namespace holdover::soldier
