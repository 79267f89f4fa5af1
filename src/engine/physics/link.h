#pragma once

#include "engine/physics/body.h"
#include "engine/physics/rigidbody.h"

namespace holdover::physics {

// A joint while its body is simulated. A pose outside the limits widens them, and they close again gently.
class Link {
public:
    // Without an `anchor` the body hangs on the joint's kinematic one.
    Link(Joint& joint, Body& body, Body* anchor, btDynamicsWorld& world);
    ~Link();

    const Body& body() const { return body_; }
    const Body* anchor() const { return anchor_; }

    void update(float seconds);

private:
    void choose_rotation_order();
    bool is_free(int axis) const;

    Ref<Joint> joint_;
    Body& body_;
    Body* anchor_;
    btDynamicsWorld& world_;
    // Stands in for a kinematic anchor.
    btRigidBody hook_;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint_;
    // In Bullet's terms: radians, turning the other way.
    Vec3 low_;
    Vec3 high_;
    // How far outside the limits each axis may still be.
    Vec3 allowance_;
    float age_ = 0;
};

}  // namespace holdover::physics
