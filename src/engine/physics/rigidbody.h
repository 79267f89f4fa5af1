#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace holdover {

namespace physics {
class Body;
class Dynamics;
}  // namespace physics

// Moves its object, with the colliders on and below it that belong to no other body. A kinematic body follows its
// object instead. So does one without gravity, until it is first pushed. Forces act for one fixed step.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass = 1;
    float drag = 0;
    bool use_gravity = true;
    bool freeze_rotation = false;

    bool kinematic() const;
    void set_kinematic(bool kinematic);

    Vec3 velocity() const;
    void set_velocity(Vec3 velocity);

    void add_force(Vec3 force);
    void add_force_at(Vec3 force, Vec3 point);
    // Falls off to nothing at `radius`; `lift` lowers the apparent centre, so that things are thrown upward.
    void add_explosion_force(float force, Vec3 centre, float radius, float lift = 0);

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;

private:
    friend class physics::Dynamics;

    struct Force {
        Vec3 force;
        std::optional<Vec3> point;
    };

    void regroup_colliders();

    bool kinematic_ = false;
    // What the next step has to apply.
    std::optional<Vec3> new_velocity_;
    std::vector<Force> forces_;
    // Null unless it is being simulated.
    physics::Body* body_ = nullptr;
    // Its place in the order of enabling, and whether the next step will look at it.
    std::uint64_t enabled_as_ = 0;
    bool restless_ = false;
};

// Hangs this object's body on the nearest body above it, at this object's origin, within limits around the pose the
// two were loaded in. Bodies of one jointed figure do not collide with each other.
class Joint : public Component {
public:
    // Degrees about the object's own axes.
    Vec3 low{-30};
    Vec3 high{30};

    // The body it hangs on, and this object's rotation in that body's space as they were loaded.
    Ref<Rigidbody> anchor() const { return anchor_; }
    Quat rest_rotation() const { return rest_rotation_; }

    void describe(Fields& f) override;
    void on_create() override;

private:
    Ref<Rigidbody> anchor_;
    Quat rest_rotation_;
};

}  // namespace holdover
