#include "engine/physics/physics.h"

#include "engine/physics/dynamics.h"
#include "engine/physics/events.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/space.h"
#include "engine/scene/registry.h"
#include "engine/systems.h"

namespace holdover::physics {

std::vector<Hit> raycast_all(Ray ray, float range, LayerMask mask, Wanted wanted) {
    ray.direction = unit(ray.direction);
    if (!(length(ray.direction) > 0)) return {};
    Space::Found candidates;
    Space::get().find_along(ray, range, candidates, wanted);
    // Of colliders equally far away the last enabled comes first, as a popup lies over its page.
    std::ranges::sort(candidates, std::greater(), &Proxy::id);

    // The shape first: it is in the proxy, while the layer is a step further away in memory.
    std::vector<Hit> hits;
    for (const Proxy* proxy : candidates) {
        const auto entry = enter(proxy->shape, ray);
        if (!entry || entry->distance > range) continue;
        if (mask.has(proxy->object->layer))
            hits.push_back({proxy->collider, proxy->object, ray.at(entry->distance), entry->normal, entry->distance});
    }
    std::ranges::stable_sort(hits, {}, &Hit::distance);
    return hits;
}

// As the front of raycast_all, without gathering the rest: a ray along a crowd crosses many of its bones, and each
// layer looked at is a step to an object elsewhere in memory.
std::optional<Hit> raycast(Ray ray, float range, LayerMask mask) {
    ray.direction = unit(ray.direction);
    if (!(length(ray.direction) > 0)) return {};
    Space::Found candidates;
    Space::get().find_along(ray, range, candidates);

    const Proxy* nearest = nullptr;
    Entry entry_of_nearest;
    for (const Proxy* proxy : candidates) {
        const auto entry = enter(proxy->shape, ray);
        if (!entry || entry->distance > range) continue;
        // Of colliders equally far away the last enabled wins, as in raycast_all.
        if (nearest && (entry->distance > entry_of_nearest.distance ||
                        (entry->distance == entry_of_nearest.distance && proxy->id < nearest->id)))
            continue;
        if (!mask.has(proxy->object->layer)) continue;
        nearest = proxy;
        entry_of_nearest = *entry;
    }
    if (!nearest) return {};
    Collider& collider = *nearest->collider;
    return Hit{collider, collider.object(), ray.at(entry_of_nearest.distance), entry_of_nearest.normal,
               entry_of_nearest.distance};
}

bool may_reach(const Collider& collider, Ray ray, float range) {
    ray.direction = unit(ray.direction);
    if (!(length(ray.direction) > 0)) return false;
    Space& space = Space::get();
    space.flush();
    const Proxy* proxy = Space::proxy_of(collider);
    if (!proxy) return false;
    // Rounding may put where a ray enters a shape a little outside the box around it.
    constexpr float kRoom = 0.01f;
    return touches(proxy->bounds.grown(Vec3(kRoom)), ray, range);
}

std::optional<Hit> linecast(Vec3 from, Vec3 to, LayerMask mask) {
    return raycast({from, to - from}, distance(from, to), mask);
}

std::vector<Ref<Collider>> overlap_sphere(Vec3 centre, float radius, LayerMask mask) {
    const Shape sphere{.centre = centre, .radius = radius};
    Space::Found candidates;
    Space::get().find_near(sphere.bounds(), candidates);
    sort_by_id(candidates);

    std::vector<Ref<Collider>> inside;
    for (const Proxy* proxy : candidates)
        if (mask.has(proxy->object->layer) && gap_between(sphere, proxy->shape).width <= 0)
            inside.emplace_back(proxy->collider);
    return inside;
}

void ignore_collisions(int layer_a, int layer_b) {
    Space::get().ignore(layer_a, layer_b);
}

void ignore_collisions(Collider& a, Collider& b) {
    Space::get().ignore(a, b);
}

void heed_collisions(Collider& a, Collider& b) {
    Space::get().heed(a, b);
}

void register_components() {
    registry::add<BoxCollider>("BoxCollider");
    registry::add<SphereCollider>("SphereCollider");
    registry::add<CapsuleCollider>("CapsuleCollider");
    registry::add<CharacterController>("CharacterController");
    registry::add<Rigidbody>("Rigidbody");
    registry::add<Joint>("Joint");
}

void step(float seconds) {
    const std::vector<Collision> collisions = Dynamics::get().step(seconds);
    send_trigger_events();
    send_collision_events(collisions);
}

void interpolate(float fraction) {
    Dynamics::get().show(fraction);
}

long steps_in_motion() {
    return Dynamics::get().steps_in_motion();
}

}  // namespace holdover::physics
