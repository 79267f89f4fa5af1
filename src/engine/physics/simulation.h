#pragma once

#include <map>
#include <set>

#include "engine/physics/body.h"
#include "engine/physics/events.h"

namespace holdover::physics {

// Bullet's world. Besides the bodies it holds only the colliders that some moving body is near.
class Simulation {
public:
    Simulation();
    ~Simulation();

    btDynamicsWorld& world() { return *world_; }

    // Has the next `advance` include all that the bodies could run into.
    void surround(const std::vector<Body*>& bodies, float seconds);
    // Returns the collisions that began.
    std::vector<Collision> advance(float seconds);

private:
    class Obstacle;
    struct Need {
        const Proxy* proxy;
        Bounds region;
    };
    // Where a body may reach in the next step.
    struct Reach {
        const Rigidbody* figure;
        Bounds region;
    };
    using IdPair = std::pair<std::uint64_t, std::uint64_t>;

    void update_obstacles();
    void note_contacts(std::set<IdPair>& touching, std::vector<Collision>& begun);

    btDefaultCollisionConfiguration configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    // Sweep and prune: the order in which Bullet's tree finds pairs depends on addresses.
    bt32BitAxisSweep3 broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    // Both by the collider's id.
    std::map<std::uint64_t, Need> needs_;
    std::map<std::uint64_t, std::unique_ptr<Obstacle>> obstacles_;
    std::set<IdPair> touching_;
    std::vector<Reach> reaches_;
};

}  // namespace holdover::physics
