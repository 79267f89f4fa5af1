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

    // Has the next `advance` include all that the body could run into.
    void surround(Body& body, float seconds);
    // Returns the collisions that began.
    std::vector<Collision> advance(float seconds);

private:
    class Obstacle;
    struct Need {
        const Proxy* proxy;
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
};

}  // namespace holdover::physics
