/*
 * Runs the simulated bodies through each step and poses their objects. Bodies that need a look
 * wait in restless_; a step admits those that should move, takes in outside changes, rebuilds
 * stale shapes, renews links, applies pushes and only then lets Bullet advance. That order
 * matters, because links and pushes rely on what a rebuild sets up. The simulation is made for the
 * first body and dropped after the last, so bodies and links must go before it.
 */
#include "engine/physics/dynamics.h"

#include "engine/physics/body.h"
#include "engine/physics/link.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/simulation.h"

namespace holdover::physics {
namespace {

// The most speed that one push gives the bone it strikes. The whole figure shares the rest, which the joints could not
// pass on within a step without tearing.
constexpr float kMostBoneKick = 5;
// What has fallen off the world stops here, or this far below the lowest scenery if that is higher: there is nothing
// left to land on, and a figure that sinks into water is hidden long before it would reach the abyss.
constexpr float kAbyss = -500;
constexpr float kBelowScenery = 1;

}  // namespace

// Defined here, where Body, Link and Simulation are complete types, as destroying the unique
// pointers to them requires.
Dynamics::Dynamics() = default;
Dynamics::~Dynamics() = default;

Dynamics& Dynamics::get() {
    // Never destroyed: rigid bodies may outlive any other static.
    static Dynamics& dynamics = *new Dynamics;
    return dynamics;
}

void Dynamics::add(Rigidbody& rigidbody) {
    rigidbody.enabled_as_ = ++enabled_;
    stir(rigidbody);
}

void Dynamics::remove(Rigidbody& rigidbody) {
    halt(rigidbody);
    if (std::exchange(rigidbody.restless_, false)) std::erase(restless_, &rigidbody);
}

// The flag mirrors membership of restless_, so a body is listed once however often it is stirred.
void Dynamics::stir(Rigidbody& rigidbody) {
    if (!std::exchange(rigidbody.restless_, true)) restless_.push_back(&rigidbody);
}

void Dynamics::halt(Rigidbody& rigidbody) {
    rigidbody.new_velocity_.reset();
    rigidbody.forces_.clear();
    const Body* body = std::exchange(rigidbody.body_, nullptr);
    if (!body) return;
    // Links go first because they refer to the body, and the simulation goes last because the
    // body's destructor takes it out of that world.
    unlink(*body);
    std::erase_if(bodies_, [&](const auto& candidate) { return candidate.get() == body; });
    if (bodies_.empty()) simulation_.reset();
}

void Dynamics::reshape(Rigidbody& rigidbody) {
    if (rigidbody.body_) rigidbody.body_->shape_stale = true;
}

bool Dynamics::is_simulated(const Rigidbody& rigidbody) {
    return rigidbody.body_ != nullptr;
}

Vec3 Dynamics::velocity_of(const Rigidbody& rigidbody) {
    return rigidbody.body_ ? rigidbody.body_->velocity() : Vec3();
}

std::vector<Collision> Dynamics::step(float seconds) {
    Space::get().flush();
    admit_bodies();
    for (const auto& body : bodies_) {
        body->follow_object();
        if (!body->shape_stale) continue;
        // A newly admitted body comes through here as well, since it starts out stale; unlink()
        // then marks the links for renewal, which is how its joint gets made.
        unlink(*body);
        body->rebuild();
    }
    if (std::exchange(links_stale_, false)) link_bodies();
    for (const auto& body : bodies_) apply_pushes(body->owner(), seconds);

    // Scenery down to -20 puts the floor at -21; without scenery, max(-500, -501) leaves it at
    // -500.
    const float floor = std::max(kAbyss, Space::get().scenery_bottom().value_or(kAbyss) - kBelowScenery);
    awake_.clear();
    for (const auto& body : bodies_) {
        body->begin_step(floor);
        if (body->is_awake()) awake_.push_back(body.get());
    }
    std::vector<Collision> collisions;
    // This also guards simulation_, which is null when there are no bodies.
    if (!awake_.empty()) {
        ++steps_in_motion_;
        simulation_->surround(awake_, seconds);
        for (const auto& link : links_) link->update(seconds);
        collisions = simulation_->advance(seconds);
    }
    pose_objects(1);
    return collisions;
}

void Dynamics::show(float fraction) {
    // Outside moves must be adopted first, or the blend would overwrite them.
    for (const auto& body : bodies_) body->follow_object();
    pose_objects(fraction);
}

void Dynamics::admit_bodies() {
    // In the order they were enabled: bodies of equal depth step in the order they came in.
    std::ranges::sort(restless_, {}, &Rigidbody::enabled_as_);
    std::erase_if(restless_, [&](Rigidbody* rigidbody) {
        if (rigidbody->kinematic_) rigidbody->forces_.clear();
        if (!rigidbody->kinematic_ && !rigidbody->body_) {
            // Stays listed, so that the next step asks again whether gravity has been switched on.
            if (!rigidbody->use_gravity && !rigidbody->new_velocity_ && rigidbody->forces_.empty()) return false;
            admit(*rigidbody);
        }
        rigidbody->restless_ = false;
        return true;
    });
}

void Dynamics::admit(Rigidbody& rigidbody) {
    if (!simulation_) simulation_ = std::make_unique<Simulation>();
    auto body = std::make_unique<Body>(rigidbody, simulation_->world());
    rigidbody.body_ = body.get();
    // Goes behind bodies of equal depth: among depths 0, 1, 1, 3 a new 1 lands just before the 3.
    const auto place = std::ranges::upper_bound(bodies_, body->depth(), {}, &Body::depth);
    bodies_.insert(place, std::move(body));
}

void Dynamics::link_bodies() {
    for (const auto& body : bodies_) {
        const Ref<Joint> joint = body->owner().object().get<Joint>();
        if (!joint || !joint->is_running() || !joint->anchor()) continue;
        // Null while the anchor is not simulated. Once it is, the comparison below sees the
        // difference and the link is made anew.
        Body* anchor = joint->anchor()->body_;
        const auto is_own = [&](const auto& link) { return &link->body() == body.get(); };
        const auto existing = std::ranges::find_if(links_, is_own);
        if (existing != links_.end()) {
            if ((*existing)->anchor() == anchor) continue;
            links_.erase(existing);
        }
        links_.push_back(std::make_unique<Link>(*joint, *body, anchor, simulation_->world()));
    }
}

void Dynamics::unlink(const Body& body) {
    std::erase_if(links_, [&](const auto& link) { return &link->body() == &body || link->anchor() == &body; });
    links_stale_ = true;
}

void Dynamics::apply_pushes(Rigidbody& rigidbody, float seconds) {
    Body& struck = *rigidbody.body_;
    // Set before the pushes, so that they add to the new velocity instead of being lost under it.
    if (const auto velocity = std::exchange(rigidbody.new_velocity_, {})) struck.set_velocity(*velocity);
    for (const auto& [force, point] : std::exchange(rigidbody.forces_, {})) {
        const Vec3 impulse = force * seconds;
        // A struck bone of mass 2 takes at most 10 of an impulse of 30. In a figure of mass 40 the
        // other 20 adds a speed of 20 / 40 = 0.5 to every body, the struck one included.
        const Vec3 direct = move_towards({}, impulse, kMostBoneKick * struck.mass());
        struck.push(direct, point);

        float figure_mass = 0;
        for (const auto& body : bodies_)
            if (body->figure() == struck.figure()) figure_mass += body->mass();
        for (const auto& body : bodies_)
            if (body->figure() == struck.figure()) body->push((impulse - direct) * body->mass() / figure_mass, {});
    }
}

// Parents come first in bodies_, so a child is posed after any parent that may have carried it
// along.
void Dynamics::pose_objects(float fraction) {
    for (const auto& body : bodies_) body->pose_object(fraction);
}

}  // namespace holdover::physics
