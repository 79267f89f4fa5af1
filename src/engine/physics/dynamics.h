#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/events.h"

namespace holdover::physics {

class Body;
class Link;
class Simulation;

// Decides which rigid bodies Bullet simulates and keeps their objects in step with it. Kinematic bodies never reach
// Bullet, and it does not run while every body sleeps.
class Dynamics {
public:
    static Dynamics& get();

    void add(Rigidbody& rigidbody);
    void remove(Rigidbody& rigidbody);
    // The next step has something to look at: a push, a new velocity or a change of its kinematic switch.
    void stir(Rigidbody& rigidbody);
    // Takes it out of the simulation, at rest.
    void halt(Rigidbody& rigidbody);
    // Its colliders have changed.
    static void reshape(Rigidbody& rigidbody);
    static bool is_simulated(const Rigidbody& rigidbody);
    static Vec3 velocity_of(const Rigidbody& rigidbody);

    // Returns the collisions that began.
    std::vector<Collision> step(float seconds);
    long steps_in_motion() const { return steps_in_motion_; }
    // Poses the objects `fraction` of the way between the last two steps.
    void show(float fraction);

private:
    Dynamics();
    ~Dynamics();

    void admit_bodies();
    void admit(Rigidbody& rigidbody);
    void link_bodies();
    void unlink(const Body& body);
    void apply_pushes(Rigidbody& rigidbody, float seconds);
    void pose_objects(float fraction);

    // What the next step has to look at: every body with a push waiting, and every body neither kinematic nor
    // simulated yet, which gravity or a push may bring in. A crowd's bones are kinematic and at rest, and in no list.
    std::vector<Rigidbody*> restless_;
    std::uint64_t enabled_ = 0;
    // Made when the first body needs it and dropped with the last.
    std::unique_ptr<Simulation> simulation_;
    // Parents before their children.
    std::vector<std::unique_ptr<Body>> bodies_;
    // Those awake in this step, in the same order; kept for its room.
    std::vector<Body*> awake_;
    std::vector<std::unique_ptr<Link>> links_;
    bool links_stale_ = false;
    long steps_in_motion_ = 0;
};

}  // namespace holdover::physics
