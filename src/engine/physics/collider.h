#pragma once

#include "engine/scene/component.h"

namespace holdover {

class Rigidbody;
namespace physics {
struct Form;
struct Proxy;
class Space;
}  // namespace physics

// A shape that rays, overlaps and bodies meet. It follows its object's pose and scale; one of size zero is never hit.
// A trigger reports every collider that enters it, provided one of the two has a rigid body (kinematic or not), is a
// character controller or is not static scenery and has moved.
class Collider : public Component {
public:
    ~Collider() override;

    // Read as the collider is enabled.
    bool trigger = false;

    Vec3 center() const;
    void set_center(Vec3 center);
    Vec3 world_center() const;
    // The body on this object or the nearest parent that has one.
    Ref<Rigidbody> body() const;

    void describe(Fields& f) override;
    void on_create() override;
    void on_enable() override;
    void on_disable() override;
    void on_moved() override;

protected:
    void resized();

private:
    friend class physics::Space;

    // Its own extents, which the space keeps until it is told of a change.
    virtual physics::Form form() const = 0;

    Vec3 center_;
    // Null unless running.
    physics::Proxy* proxy_ = nullptr;
    // The space's round of moves in which it was last marked; kept here rather than in the proxy, which a move need
    // not touch, and by round, so that a refresh need not come back to the collider to clear it.
    std::uint64_t marked_in_ = 0;
};

class BoxCollider : public Collider {
public:
    Vec3 size() const;
    void set_size(Vec3 size);

    void describe(Fields& f) override;

private:
    physics::Form form() const override;

    Vec3 size_{1};
};

class SphereCollider : public Collider {
public:
    float radius() const;

    void describe(Fields& f) override;

private:
    physics::Form form() const override;

    float radius_ = 0.5f;
};

// Its height includes both caps.
class CapsuleCollider : public Collider {
public:
    void set_size(float radius, float height);

    void describe(Fields& f) override;

private:
    physics::Form form() const override;

    float radius_ = 0.5f;
    float height_ = 2;
    int axis_ = 1;
};

// An upright capsule that slides along what it meets.
class CharacterController : public CapsuleCollider {
public:
    void move(Vec3 offset);
    bool is_grounded() const;

private:
    void push_out_of_solids();

    bool grounded_ = false;
};

}  // namespace holdover
