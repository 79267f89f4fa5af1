#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/physics/space.h"

namespace holdover::physics {

btTransform pose_of(const Object& object);
std::unique_ptr<btCollisionShape> make_bullet_shape(const Shape& shape);

// Something in Bullet's world, which its collision object points back to.
struct Solid {
    // In the order of the Bullet shape's children.
    std::vector<Ref<Collider>> colliders;
    // The topmost rigid body above its colliders. The parts of one figure do not collide.
    Ref<Rigidbody> top_body;
};

// Marks a Bullet shape as standing for the solid's collider at `index`, so that Bullet's parts can be judged one by
// one.
void own_part(btCollisionShape& part, Solid& solid, int index);
// The collider that a shape marked so stands for, if it is still there.
const Proxy* proxy_of_part(const btCollisionShape& part);

// A rigid body while it is simulated. Its true pose is Bullet's; its object shows a pose between the last two steps.
class Body : public Solid {
public:
    Body(Rigidbody& owner, btDynamicsWorld& world);
    ~Body();

    bool shape_stale = true;

    Rigidbody& owner() const { return owner_; }
    btRigidBody& bullet() { return bullet_; }
    const Rigidbody* figure() const { return top_body.get(); }
    // How many parents its object has.
    int depth() const { return depth_; }
    float mass() const;
    bool is_awake() const { return bullet_.isActive(); }
    // Where its object truly is.
    btTransform pose() const;

    Vec3 velocity() const;
    void set_velocity(Vec3 velocity);
    void push(Vec3 impulse, std::optional<Vec3> point);

    // Gathers the solid colliders, and shares the mass out among them.
    void rebuild();
    // Adopts whatever the game has done to the object's pose since it was last shown.
    void follow_object();
    // Below `floor` a body has nothing left to fall onto.
    void begin_step(float floor);
    void pose_object(float fraction);

private:
    void place(const btTransform& pose);
    void note_shown_pose();

    Rigidbody& owner_;
    btDynamicsWorld& world_;
    std::vector<std::unique_ptr<btCollisionShape>> parts_;
    std::unique_ptr<btCompoundShape> compound_;
    btRigidBody bullet_;
    int depth_ = 0;
    // From the object's origin, along its axes.
    btVector3 centre_of_mass_{0, 0, 0};
    // From the centre of mass to about the surface.
    float reach_ = 0;
    btTransform previous_pose_;
    Vec3 shown_position_;
    Quat shown_rotation_;
    bool shown_at_rest_ = false;
};

// The topmost rigid body on or above an object.
Ref<Rigidbody> top_body_of(Object& object);

}  // namespace holdover::physics
