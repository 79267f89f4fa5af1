#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"

namespace holdover {

namespace nav {
class Walker;
}

// Walks its object over the navigation mesh, which is baked from the solid colliders of the active static objects
// when an agent first needs it. An agent slows down smoothly: on arrival its speed lies between 0.085 and 0.1 in
// exactly one frame, and then falls to 0. Away from the mesh it stands still; moved by hand, it carries on from there.
class NavAgent : public Component {
public:
    NavAgent();
    ~NavAgent() override;

    float speed = 3.5f;
    float acceleration = 16;
    // Degrees a second; 0 leaves the facing alone.
    float turn_speed = 480;
    float stopping_distance = 0;
    float radius = 0.4f;
    // Height of the object's origin above the ground.
    float base_offset = 0;

    // Heads for the nearest reachable point.
    void set_destination(Vec3 point);
    Vec3 destination() const;
    // Halts, keeping the destination, until `resume`.
    void stop();
    void resume();
    Vec3 velocity() const;

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;

private:
    std::unique_ptr<nav::Walker> walker_;
};

namespace nav {
// The corners of the way over the mesh; nothing if `to` cannot be reached.
std::optional<std::vector<Vec3>> find_path(Vec3 from, Vec3 to);
}  // namespace nav

}  // namespace holdover
