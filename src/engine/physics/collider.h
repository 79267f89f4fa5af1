#pragma once

#include "engine/scene/component.h"

namespace holdover {

class Rigidbody;

// A shape that rays, overlaps and bodies meet. It follows its object's pose and scale; one of size zero is never hit.
// A trigger reports every collider that enters it, provided one of the two has a rigid body (kinematic or not), is a
// character controller or is not static scenery and has moved.
class Collider : public Component {
public:
    bool trigger = false;

    Vec3 center() const;
    void set_center(Vec3 center);
    Vec3 world_center() const;
    // The body on this object or the nearest parent that has one.
    Ref<Rigidbody> body() const;
};

class BoxCollider : public Collider {
public:
    Vec3 size() const;
    void set_size(Vec3 size);
};

class SphereCollider : public Collider {
public:
    float radius() const;
    void set_radius(float radius);
};

// Its height includes both caps.
class CapsuleCollider : public Collider {
public:
    float radius() const;
    float height() const;
    void set_size(float radius, float height);
};

// An upright capsule that slides along what it meets.
class CharacterController : public CapsuleCollider {
public:
    void move(Vec3 offset);
    bool is_grounded() const;
};

}  // namespace holdover
