#include "engine/physics/link.h"

#include "engine/physics/bullet_math.h"

namespace holdover::physics {
namespace {

constexpr int kFirstAngularAxis = 3;
// Radians a second.
constexpr float kLimitClosingRate = 1.5f;
// Torques are per kilogram of the hanging body.
constexpr float kFrictionTorque = 0.1f;
constexpr float kFreeAxisTorque = 0.02f;
// At first each joint gives way towards the middle of its range: on straight legs a figure would topple like a plank.
constexpr float kBuckleTime = 0.25f;
constexpr float kBuckleTorque = 3;
constexpr float kBuckleRate = 3;
// Once it has had time to fall, a figure stiffens, so that no raised knee sinks for seconds afterwards.
constexpr float kLimpTime = 2.5f;
constexpr float kStiffTorque = 1.5f;

}  // namespace

Link::Link(Joint& joint, Body& body, Body* anchor, btDynamicsWorld& world)
    : joint_(joint),
      body_(body),
      anchor_(anchor),
      world_(world),
      hook_(0, nullptr, nullptr),
      low_(-glm::max(joint.low, joint.high) * to_radians(1)),
      high_(-glm::min(joint.low, joint.high) * to_radians(1)) {
    hook_.setWorldTransform(pose_of(joint.anchor()->object()));
    btRigidBody& above = anchor ? anchor->bullet() : hook_;
    const btTransform pose = body.pose();
    const btTransform rest(above.getWorldTransform().getRotation() * to_bullet(joint.rest_rotation()),
                           pose.getOrigin());
    constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(
        above, body.bullet(), above.getWorldTransform().inverseTimes(rest),
        body.bullet().getWorldTransform().inverseTimes(pose));
    choose_rotation_order();
    for (int axis = 0; axis < 3; ++axis) {
        const float angle = constraint_->getAngle(axis);
        allowance_[axis] = std::max({low_[axis] - angle, angle - high_[axis], 0.0f});
        constraint_->setLimit(axis, 0, 0);
        // Limits in the wrong order are none; `update` sets the real ones.
        constraint_->setLimit(kFirstAngularAxis + axis, 1, -1);
        constraint_->enableMotor(kFirstAngularAxis + axis, true);
        constraint_->setMaxMotorForce(kFirstAngularAxis + axis, body.mass() * kFreeAxisTorque);
    }
    world_.addConstraint(constraint_.get());
}

Link::~Link() {
    world_.removeConstraint(constraint_.get());
}

// The middle one of three Euler angles must stay clear of a right angle, so that place goes to the axis that turns
// least.
void Link::choose_rotation_order() {
    constexpr RotateOrder kOrderWithMiddle[] = {RO_ZXY, RO_ZYX, RO_YZX};
    const auto use_middle = [&](int axis) {
        constraint_->setRotationOrder(kOrderWithMiddle[axis]);
        constraint_->calculateTransforms();
        return std::max({std::abs(low_[axis]), std::abs(high_[axis]), std::abs(constraint_->getAngle(axis))});
    };
    const float turns[] = {use_middle(0), use_middle(1), use_middle(2)};
    use_middle(static_cast<int>(std::ranges::min_element(turns) - turns));
}

bool Link::is_free(int axis) const {
    return high_[axis] - low_[axis] > to_radians(359);
}

void Link::update(float seconds) {
    constraint_->setEnabled(joint_ && joint_->is_running() && joint_->anchor());
    if (!constraint_->isEnabled() || !body_.is_awake()) return;
    if (!anchor_) hook_.setWorldTransform(pose_of(joint_->anchor()->object()));

    const bool buckling = age_ < kBuckleTime;
    const float torque = buckling ? kBuckleTorque : age_ < kLimpTime ? kFrictionTorque : kStiffTorque;
    age_ += seconds;
    for (int axis = 0; axis < 3; ++axis) {
        if (is_free(axis)) continue;
        const float angle = constraint_->getAngle(axis);
        // A limb that is pinned outside its limits is not forced, or it would never come to rest.
        const float excess = std::max({low_[axis] - angle, angle - high_[axis], 0.0f});
        allowance_[axis] = std::min(allowance_[axis], std::max(excess - kLimitClosingRate * seconds, 0.0f));

        const int index = kFirstAngularAxis + axis;
        constraint_->setLimit(index, std::max(low_[axis] - allowance_[axis], -kPi),
                              std::min(high_[axis] + allowance_[axis], kPi));
        constraint_->setTargetVelocity(index, buckling ? ((low_[axis] + high_[axis]) / 2 - angle) * kBuckleRate : 0);
        constraint_->setMaxMotorForce(index, body_.mass() * torque);
    }
}

}  // namespace holdover::physics
