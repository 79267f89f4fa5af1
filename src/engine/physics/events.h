#pragma once

#include <vector>

#include "engine/physics/collider.h"

// Handlers may move, deactivate and destroy anything, so a step's events are all found before the first is sent.
namespace holdover::physics {

struct Collision {
    Ref<Collider> a;
    Ref<Collider> b;
};

// Exits, then entries in the order they happened during the step, then stays.
void send_trigger_events();
void send_collision_events(const std::vector<Collision>& collisions);

// Runs a handler of each component of an object, for as long as that is active.
template <class... Arguments>
void notify(Object& object, void (Component::*handler)(Arguments&...), Arguments&... arguments) {
    for (std::size_t i = 0; i < object.components().size() && object.is_active(); ++i) {
        Component& component = *object.components()[i];
        component.guarded([&] { (component.*handler)(arguments...); });
    }
}

}  // namespace holdover::physics
