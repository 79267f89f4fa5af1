/*
 * Holds the velocity, forces and kinematic switch that the game asks of a body, and stirs the body
 * in `Dynamics` if it is running. Enabling and disabling add and remove it there, and mark the
 * colliders on and below it as changed. A joint looks up its anchor once, on creation.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/dynamics.h"
#include "engine/physics/space.h"

namespace holdover {

using physics::Dynamics;

Rigidbody::~Rigidbody() {
    Dynamics::get().remove(*this);
}

bool Rigidbody::kinematic() const {
    return kinematic_;
}

void Rigidbody::set_kinematic(bool kinematic) {
    kinematic_ = kinematic;
    if (kinematic) Dynamics::get().halt(*this);
    if (is_running()) Dynamics::get().stir(*this);
}

Vec3 Rigidbody::velocity() const {
    return kinematic_ ? Vec3() : new_velocity_.value_or(Dynamics::velocity_of(*this));
}

void Rigidbody::set_velocity(Vec3 velocity) {
    if (kinematic_) return;
    new_velocity_ = velocity;
    if (is_running()) Dynamics::get().stir(*this);
}

void Rigidbody::add_force(Vec3 force) {
    // Forces on a body that is not running are dropped, whereas `set_velocity` keeps its value.
    if (!is_running()) return;
    forces_.push_back({force});
    Dynamics::get().stir(*this);
}

void Rigidbody::add_force_at(Vec3 force, Vec3 point) {
    if (!is_running()) return;
    forces_.push_back({force, point});
    Dynamics::get().stir(*this);
}

void Rigidbody::add_explosion_force(float force, Vec3 centre, float radius, float lift) {
    const Vec3 offset = object().position() - centre;
    // Fades linearly: 2.5 from the centre with a radius of 10 leaves 0.75. A radius of zero or
    // less gives full strength at every distance.
    const float strength = radius > 0 ? clamp01(1 - length(offset) / radius) : 1;
    if (strength > 0) add_force(unit(offset + kUp * lift) * force * strength);
}

void Rigidbody::describe(Fields& f) {
    f("mass", mass);
    f("drag", drag);
    f("kinematic", kinematic_);
    f("use_gravity", use_gravity);
    f("freeze_rotation", freeze_rotation);
    f("velocity", new_velocity_);
}

void Rigidbody::on_enable() {
    Dynamics::get().add(*this);
    regroup_colliders();
}

void Rigidbody::on_disable() {
    Dynamics::get().remove(*this);
    regroup_colliders();
}

void Rigidbody::regroup_colliders() {
    for (const Ref<Collider>& collider : object().get_all_below<Collider>())
        physics::Space::get().mark_changed(*collider);
}

void Joint::describe(Fields& f) {
    f("low", low);
    f("high", high);
}

void Joint::on_create() {
    // Begins at the parent, so that this object's own body cannot become its anchor.
    if (const ObjectRef parent = object().parent()) anchor_ = parent->get_above<Rigidbody>();
    // The anchor's rotation times this gives back the object's rotation at creation.
    if (anchor_) rest_rotation_ = inverse_of(anchor_->object().rotation()) * object().rotation();
}

}  // namespace holdover
