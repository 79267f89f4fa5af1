/*
 * Ties colliders to the shared Space: enabling one adds it, disabling or destroying it removes it,
 * and moving or resizing it marks it for the space to look at again. Boxes, spheres and capsules
 * describe their dimensions through form(). A character controller moves its own object in short
 * strides and pushes its capsule out of solids after each; since a move only marks the collider,
 * the space must be flushed before the controller's proxy is read.
 */
#include "engine/physics/collider.h"

#include "engine/physics/rigidbody.h"
#include "engine/physics/space.h"

namespace holdover {

using physics::Shape;
using physics::Space;

Collider::~Collider() {
    Space::get().remove(*this);
}

Vec3 Collider::center() const {
    return center_;
}

void Collider::set_center(Vec3 center) {
    center_ = center;
    resized();
}

Vec3 Collider::world_center() const {
    return object().point_to_world(center_);
}

// A disabled body is passed over and the search goes on upwards, so a collider may belong to a
// body further up.
Ref<Rigidbody> Collider::body() const {
    for (ObjectRef holder = object(); holder; holder = holder->parent())
        if (const auto found = holder->get<Rigidbody>(); found && found->enabled()) return found;
    return {};
}

void Collider::describe(Fields& f) {
    f("center", center_);
    f("trigger", trigger);
}

void Collider::on_create() {
    watch_moves();
}

void Collider::on_enable() {
    Space::get().add(*this);
}

void Collider::on_disable() {
    Space::get().remove(*this);
}

void Collider::on_moved() {
    Space::get().mark_moved(*this);
}

void Collider::resized() {
    Space::get().mark_changed(*this);
}

Vec3 BoxCollider::size() const {
    return size_;
}

void BoxCollider::set_size(Vec3 size) {
    size_ = size;
    resized();
}

void BoxCollider::describe(Fields& f) {
    Collider::describe(f);
    f("size", size_);
}

physics::Form BoxCollider::form() const {
    return {.centre = center(), .size = size_, .kind = physics::Form::Kind::Box};
}

float SphereCollider::radius() const {
    return radius_;
}

void SphereCollider::describe(Fields& f) {
    Collider::describe(f);
    f("radius", radius_);
}

physics::Form SphereCollider::form() const {
    return {.centre = center(), .size = {radius_, 0, 0}, .kind = physics::Form::Kind::Sphere};
}

void CapsuleCollider::set_size(float radius, float height) {
    radius_ = radius;
    height_ = height;
    resized();
}

void CapsuleCollider::describe(Fields& f) {
    Collider::describe(f);
    f("radius", radius_);
    f("height", height_);
    f.choice("axis", axis_, {"x", "y", "z"});
}

physics::Form CapsuleCollider::form() const {
    return {.centre = center(),
            .size = {radius_, height_, 0},
            .kind = physics::Form::Kind::Capsule,
            .axis = static_cast<std::uint8_t>(axis_)};
}

// Without a proxy or with an empty shape the object stays where it is and counts as not grounded.
void CharacterController::move(Vec3 offset) {
    constexpr float kMostStrides = 64;
    grounded_ = false;
    Space::get().flush();
    const physics::Proxy* own = Space::proxy_of(*this);
    if (!own || own->shape.is_empty()) return;

    // Strides of half a radius never carry the capsule's core into anything.
    const int strides = static_cast<int>(std::min(kMostStrides, length(offset) * 2 / own->shape.radius)) + 1;
    // With radius 0.5, an offset of length 1.2 gives 4.8, cut to 4, plus 1: five strides of 0.24.
    // A zero offset still makes one stride, so the ground is found again.
    for (int i = 0; i < strides; ++i) {
        object().set_position(object().position() + offset / static_cast<float>(strides));
        push_out_of_solids();
    }
}

void CharacterController::push_out_of_solids() {
    constexpr float kLeastGroundNormal = 0.6f;
    constexpr float kSkin = 0.005f;
    Space& space = Space::get();
    space.flush();
    const physics::Proxy& own = *Space::proxy_of(*this);
    Space::Found near;
    space.find_near(own.bounds.grown(Vec3(own.shape.radius)), near);
    // Each push shifts the shape that the next gap is measured from, so the result depends on the
    // order; sorting keeps it repeatable.
    sort_by_id(near);

    Shape shape = own.shape;
    for (const physics::Proxy* other : near) {
        if (other->is_trigger || other->object->is_inside(object()) || other == &own) continue;
        const physics::Gap gap = gap_between(other->shape, shape);
        if (gap.width > kSkin || !space.may_meet(own, *other)) continue;
        // A normal with y = 0.8 and an overlap of 0.1 lifts by 0.1 / 0.8 = 0.125. The threshold
        // also keeps that divisor above 0.6.
        const bool is_ground = gap.direction.y > kLeastGroundNormal;
        grounded_ |= is_ground;
        // Ground pushes straight up, so that standing on a slope does not slide.
        if (gap.width < 0) shape.centre -= gap.width * (is_ground ? kUp / gap.direction.y : gap.direction);
    }
    // The proxy still holds the shape from the flush above, so the difference is the sum of the
    // pushes.
    object().set_position(object().position() + shape.centre - own.shape.centre);
}

bool CharacterController::is_grounded() const {
    return grounded_;
}

}  // namespace holdover
