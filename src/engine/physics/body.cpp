/*
 * Ties one rigid body to its Bullet counterpart in both directions. A rebuild gathers colliders
 * into a compound about their centre of mass; before a step the body adopts what was done to its
 * object from outside and keeps its old pose, and afterwards it writes a blend of old and new
 * poses back. Bullet's transform lies at the centre of mass, not the object's origin, so pose()
 * and place() convert between the two. The pose last shown tells outside moves from the body's own
 * writes, so it is noted after each write.
 */
#include "engine/physics/body.h"

#include "engine/physics/bullet_math.h"
#include "engine/physics/rigidbody.h"

namespace holdover::physics {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kLeastMass = 0.001f;
constexpr float kLeastHalfThickness = 0.02f;
constexpr float kFriction = 0.8f;
constexpr float kSpinDamping = 0.6f;
// Thin limbs and barrels spin so easily that the solver cannot hold them; everything turns as if it were stouter.
constexpr float kInertiaGain = 2;
constexpr float kLeastGyrationRadius = 0.1f;
constexpr float kMostSpinFromPush = 8;
constexpr float kSleepSpeed = 0.2f;
constexpr float kSleepSpin = 1;
// A pose that differs by less from the one shown is only rounding.
constexpr float kSamePose = 1e-4f;

// An eighth of the bounding box, which is enough because only ratios of these volumes are used.
// The floor keeps flat shapes from counting for nothing: half extents of 1, 0.5 and 0 with no
// radius give 1 * 0.5 * 0.02 = 0.01.
float volume_around(const Shape& shape) {
    const Vec3 half = glm::max(shape.half + shape.radius, kLeastHalfThickness);
    return half.x * half.y * half.z;
}

bool differ(Quat a, Quat b) {
    return rotation_gap(a, b) > kSamePose;
}

// A compound of one part that lies at the centre of mass, along the body's axes, is that part: Bullet's collisions
// then go to it directly, with nothing in between to visit at every step.
bool is_lone_part(const btCompoundShape& compound) {
    if (compound.getNumChildShapes() != 1) return false;
    const btTransform& frame = compound.getChildTransform(0);
    if (frame.getOrigin().length() > kSamePose) return false;
    const btMatrix3x3& axes = frame.getBasis();
    for (int i = 0; i < 3; ++i)
        if ((axes[i] - btMatrix3x3::getIdentity()[i]).length() > kSamePose) return false;
    return true;
}

}  // namespace

btTransform pose_of(const Object& object) {
    return btTransform(to_bullet(object.rotation()).normalized(), to_bullet(object.position()));
}

std::unique_ptr<btCollisionShape> make_bullet_shape(const Shape& shape) {
    if (!shape.is_round()) return std::make_unique<btBoxShape>(to_bullet(glm::max(shape.half, kLeastHalfThickness)));
    if (shape.half.y == 0) return std::make_unique<btSphereShape>(shape.radius);
    return std::make_unique<btCapsuleShape>(shape.radius, shape.half.y * 2);
}

void own_part(btCollisionShape& part, Solid& solid, int index) {
    part.setUserPointer(&solid);
    part.setUserIndex(index);
}

const Proxy* proxy_of_part(const btCollisionShape& part) {
    const auto* solid = static_cast<const Solid*>(part.getUserPointer());
    const int index = part.getUserIndex();
    if (!solid || index < 0 || index >= static_cast<int>(solid->colliders.size())) return nullptr;
    const Ref<Collider>& collider = solid->colliders[index];
    return collider ? Space::proxy_of(*collider) : nullptr;
}

Ref<Rigidbody> top_body_of(Object& object) {
    const Ref<Rigidbody> above = object.parent() ? top_body_of(*object.parent()) : nullptr;
    return above ? above : object.get<Rigidbody>();
}

// The body starts without a shape and outside the world; the first rebuild(), due because
// shape_stale starts out true, puts that right.
Body::Body(Rigidbody& owner, btDynamicsWorld& world)
    : owner_(owner), world_(world), bullet_(1, nullptr, nullptr), previous_pose_(pose_of(owner.object())) {
    for (ObjectRef above = owner.object().parent(); above; above = above->parent()) ++depth_;
    bullet_.setUserPointer(static_cast<Solid*>(this));
    bullet_.setFriction(kFriction);
    bullet_.setFlags(BT_DISABLE_WORLD_GRAVITY);
    place(previous_pose_);
    note_shown_pose();
}

Body::~Body() {
    world_.removeRigidBody(&bullet_);
}

// Bullet takes a mass of zero to mean an immovable body, hence the floor.
float Body::mass() const {
    return std::max(owner_.mass, kLeastMass);
}

btTransform Body::pose() const {
    const btTransform& centre = bullet_.getWorldTransform();
    return btTransform(centre.getBasis(), centre * -centre_of_mass_);
}

void Body::place(const btTransform& pose) {
    bullet_.setCenterOfMassTransform(btTransform(pose.getBasis(), pose * centre_of_mass_));
    bullet_.activate();
}

Vec3 Body::velocity() const {
    return from_bullet(bullet_.getLinearVelocity());
}

void Body::set_velocity(Vec3 velocity) {
    bullet_.setLinearVelocity(to_bullet(velocity));
    bullet_.activate();
}

void Body::push(Vec3 impulse, std::optional<Vec3> point) {
    bullet_.activate();
    bullet_.applyCentralImpulse(to_bullet(impulse));
    if (!point || owner_.freeze_rotation) return;
    // A point far outside the body would be an absurd lever.
    const Vec3 lever = move_towards({}, *point - from_bullet(bullet_.getCenterOfMassPosition()), reach_);
    const Vec3 spin = from_bullet(bullet_.getInvInertiaTensorWorld() * to_bullet(cross(lever, impulse)));
    // Set directly rather than by an off-centre impulse, so that one push adds at most
    // kMostSpinFromPush, while its linear part stays whole.
    bullet_.setAngularVelocity(bullet_.getAngularVelocity() + to_bullet(move_towards({}, spin, kMostSpinFromPush)));
}

void Body::rebuild() {
    shape_stale = false;
    world_.removeRigidBody(&bullet_);
    // Read before centre_of_mass_ changes below, since pose() depends on it; place() then restores
    // the same pose about the new centre.
    const btTransform true_pose = pose();
    // The proxies follow the object's shown pose, which may lie between two steps, so that pose
    // and not the true one brings them into the object's space.
    const btTransform to_object = pose_of(owner_.object()).inverse();
    top_body = top_body_of(owner_.object());

    colliders.clear();
    btVector3 moment(0, 0, 0);
    float volume = 0;
    for (const Ref<Collider>& collider : owner_.object().get_all_below<Collider>()) {
        const Proxy* proxy = Space::proxy_of(*collider);
        if (!proxy || collider->trigger || proxy->body.get() != &owner_ || proxy->shape.is_empty()) continue;
        colliders.push_back(collider);
        moment += to_object * to_bullet(proxy->shape.centre) * volume_around(proxy->shape);
        volume += volume_around(proxy->shape);
    }
    // The mean of the parts' centres weighted by volume: volumes 1 and 3 at x = 0 and x = 4 give
    // 12 / 4 = 3. Without colliders the zero moment stands, which avoids dividing by zero.
    centre_of_mass_ = colliders.empty() ? moment : moment / volume;

    compound_ = std::make_unique<btCompoundShape>(false);
    parts_.clear();
    for (const Ref<Collider>& collider : colliders) {
        const Shape& shape = Space::proxy_of(*collider)->shape;
        btTransform frame = to_object * frame_of(shape);
        frame.getOrigin() -= centre_of_mass_;
        btCollisionShape& part = *parts_.emplace_back(make_bullet_shape(shape));
        own_part(part, *this, static_cast<int>(parts_.size()) - 1);
        compound_->addChildShape(frame, &part);
    }

    btVector3 inertia, centre;
    compound_->getBoundingSphere(centre, reach_);
    compound_->calculateLocalInertia(mass() * kInertiaGain, inertia);
    // A mass of 2 gets at least 2 * 0.1 * 0.1 = 0.02 about each axis.
    inertia.setMax(to_bullet(Vec3(mass() * kLeastGyrationRadius * kLeastGyrationRadius)));
    // The compound still gives the part its mass's spread, so that it turns as it did within one.
    bullet_.setCollisionShape(is_lone_part(*compound_) ? parts_.front().get() : compound_.get());
    bullet_.setMassProps(mass(), inertia);
    place(true_pose);
    world_.addRigidBody(&bullet_);
}

void Body::follow_object() {
    const Object& object = owner_.object();
    const bool shifted = distance(object.position(), shown_position_) > kSamePose;
    const bool turned = differ(object.rotation(), shown_rotation_);
    // Going on would wake the body through place() at every call, and it would not get to sleep.
    if (!shifted && !turned) return;

    btTransform adopted = pose();
    // The previous pose changes too, so that the object jumps to its new place instead of being
    // blended across the gap.
    for (btTransform* changed : {&adopted, &previous_pose_}) {
        if (shifted) changed->setOrigin(to_bullet(object.position()));
        if (turned) changed->setRotation(to_bullet(object.rotation()));
    }
    place(adopted);
    note_shown_pose();
}

void Body::begin_step(float floor) {
    // Taken for sleeping bodies too: pose_object() knows rest by the two poses being equal.
    previous_pose_ = pose();
    if (!is_awake()) return;
    const bool falls = owner_.use_gravity && previous_pose_.getOrigin().y() > floor;
    if (owner_.use_gravity && !falls) {
        bullet_.setLinearVelocity({0, 0, 0});
        bullet_.setAngularVelocity({0, 0, 0});
    }
    bullet_.setGravity({0, falls ? -kGravity : 0, 0});
    // Bullet's damping is the share of speed lost in a second: drag 1 gives 1 - 1/e = 0.63, which
    // leaves 37% after that second.
    bullet_.setDamping(1 - std::exp(-owner_.drag), kSpinDamping);
    bullet_.setAngularFactor(owner_.freeze_rotation ? 0 : 1);
    // What floats may drift as slowly as it likes.
    bullet_.setSleepingThresholds(owner_.use_gravity ? kSleepSpeed : kSamePose, kSleepSpin);
}

void Body::pose_object(float fraction) {
    Object& object = owner_.object();
    const btTransform current = pose();
    const bool at_rest = current == previous_pose_;
    const bool carried_off = object.position() != shown_position_ || object.rotation() != shown_rotation_;
    // A body that has just come to rest is written once more, because its object may still show a
    // blend from before it stopped.
    if (at_rest && shown_at_rest_ && !carried_off) return;

    object.set_position(lerp(from_bullet(previous_pose_.getOrigin()), from_bullet(current.getOrigin()), fraction));
    object.set_rotation(lerp(from_bullet(previous_pose_.getRotation()), from_bullet(current.getRotation()), fraction));
    note_shown_pose();
    shown_at_rest_ = at_rest;
}

void Body::note_shown_pose() {
    shown_position_ = owner_.object().position();
    shown_rotation_ = owner_.object().rotation();
}

}  // namespace holdover::physics
