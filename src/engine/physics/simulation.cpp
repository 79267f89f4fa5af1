#include "engine/physics/simulation.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/bullet_math.h"
#include "engine/physics/dynamics.h"
#include "engine/physics/rigidbody.h"

namespace holdover::physics {
namespace {

// A step of 0.02 s is solved at once, not in parts: the solver's iterations are most of a falling figure's cost, and
// sixteen of them still hold its joints together at 50 steps a second.
constexpr int kSolverIterations = 16;
// Once an iteration's corrections are this small, the step's remaining ones are skipped; a figure's joints hold as
// well as with all sixteen, and a figure settling on the ground costs less.
constexpr float kSettledResidual = 0.03f;
// How long a figure lies still before it stops being simulated. A falling one costs more than all the rest of a frame.
constexpr float kTimeToSleep = 0.25f;
constexpr float kWorldReach = 5000;
constexpr unsigned kMostSolids = 8192;
// How much of an overlap the solver gets to see, so that a limb that starts inside a crate slides out instead of
// being shot out.
constexpr float kDeepestContact = 0.025f;
constexpr float kLookAround = 0.3f;
// How much of a large box is kept around the bodies on it; contacts with all of a vast one would be imprecise.
constexpr float kKeptAround = 6;

const Solid& solid_of(const btCollisionObject* object) {
    return *static_cast<const Solid*>(object->getUserPointer());
}

const Proxy* proxy_of(const Ref<Collider>& collider) {
    return collider ? Space::proxy_of(*collider) : nullptr;
}

// A figure falls through the capsule that it walked around in.
bool carries(const Proxy& carrier, const Proxy& part) {
    return carrier.root == part.root && !carrier.is_static && part.object->is_inside(*carrier.object);
}

bool may_collide(const Solid& a, const Solid& b) {
    if (a.top_body && a.top_body == b.top_body) return false;
    for (const Ref<Collider>& of_a : a.colliders) {
        for (const Ref<Collider>& of_b : b.colliders) {
            const Proxy *p = proxy_of(of_a), *q = proxy_of(of_b);
            if (p && q && Space::get().may_meet(*p, *q) && !carries(*p, *q) && !carries(*q, *p)) return true;
        }
    }
    return false;
}

// Bullet asks this of two parts that touch where either belongs to a body of several colliders. `may_collide` has only
// found that some pair of the two bodies' colliders may meet: a gun that ignores a man's shin would otherwise still
// strike it, as a part of the leg that also carries a boot that the gun may meet.
bool parts_may_meet(const btCollisionShape* a, const btCollisionShape* b) {
    const Proxy *p = proxy_of_part(*a), *q = proxy_of_part(*b);
    return !p || !q || (Space::get().may_meet(*p, *q) && !carries(*p, *q) && !carries(*q, *p));
}

class Dispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsCollision(a, b) && may_collide(solid_of(a), solid_of(b));
    }
};

// The parts of a figure never collide, and their boxes overlap all the time: kept out of the pairs from the start,
// they are not visited again at every step.
class FigureFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        const Solid& one = solid_of(static_cast<const btCollisionObject*>(a->m_clientObject));
        const Solid& other = solid_of(static_cast<const btCollisionObject*>(b->m_clientObject));
        return !one.top_body || one.top_body != other.top_body;
    }
};

class GentleWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void solveConstraints(btContactSolverInfo& info) override {
        for (int i = 0; i < getDispatcher()->getNumManifolds(); ++i) {
            btPersistentManifold& manifold = *getDispatcher()->getManifoldByIndexInternal(i);
            for (int j = 0; j < manifold.getNumContacts(); ++j) {
                btManifoldPoint& contact = manifold.getContactPoint(j);
                contact.setDistance(std::max(contact.getDistance(), -kDeepestContact));
            }
        }
        btDiscreteDynamicsWorld::solveConstraints(info);
    }
};

// A smaller box that has all of the shape that lies within `region`.
Shape cropped(Shape shape, const Bounds& region) {
    if (shape.is_round()) return shape;
    const Vec3 middle = shape.to_local((region.low + region.high) / 2.0f);
    const float reach = distance(region.low, region.high) / 2;
    const Vec3 low = glm::clamp(middle - reach, -shape.half, shape.half);
    const Vec3 high = glm::clamp(middle + reach, -shape.half, shape.half);
    shape.centre += shape.axes * ((low + high) / 2.0f);
    shape.half = (high - low) / 2.0f;
    return shape;
}

const Proxy* part_of(const btCollisionObject* object, int child) {
    const auto& colliders = solid_of(object).colliders;
    return proxy_of(colliders[std::clamp(child, 0, static_cast<int>(colliders.size()) - 1)]);
}

// Bullet's own sizes take 5 MB, for a few ragdolls' contacts; beyond its pools it falls back on the heap.
btDefaultCollisionConstructionInfo small_pools() {
    constexpr int kContacts = 256;
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kContacts;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kContacts;
    return pools;
}

}  // namespace

// An immovable copy of a collider.
class Simulation::Obstacle : Solid {
public:
    Obstacle(const Need& need, btCollisionWorld& world)
        : world_(world), original_(need.proxy->shape), region_(need.region.grown(Vec3(kKeptAround))) {
        colliders = {need.proxy->collider};
        if (need.proxy->body) top_body = top_body_of(need.proxy->body->object());
        const Shape kept = cropped(original_, region_);
        shape_ = make_bullet_shape(kept);
        own_part(*shape_, *this, 0);
        object_.setCollisionShape(shape_.get());
        object_.setWorldTransform(frame_of(kept));
        object_.setFriction(1);
        object_.setActivationState(ISLAND_SLEEPING);
        object_.setUserPointer(static_cast<Solid*>(this));
        world_.addCollisionObject(&object_, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::DefaultFilter);
    }
    ~Obstacle() { world_.removeCollisionObject(&object_); }

    bool meets(const Need& need) const { return original_ == need.proxy->shape && region_.holds(need.region); }

private:
    btCollisionWorld& world_;
    Shape original_;
    Bounds region_;
    std::unique_ptr<btCollisionShape> shape_;
    btCollisionObject object_;
};

Simulation::Simulation()
    : configuration_(small_pools()),
      dispatcher_(std::make_unique<Dispatcher>(&configuration_)),
      broadphase_(to_bullet(Vec3(-kWorldReach)), to_bullet(Vec3(kWorldReach)), kMostSolids, nullptr, true),
      world_(std::make_unique<GentleWorld>(dispatcher_.get(), &broadphase_, &solver_, &configuration_)) {
    gCompoundChildShapePairCallback = parts_may_meet;
    gCompoundCompoundChildShapePairCallback = parts_may_meet;
    static FigureFilter figures;
    world_->getPairCache()->setOverlapFilterCallback(&figures);
    gDeactivationTime = kTimeToSleep;
    world_->setForceUpdateAllAabbs(false);
    btContactSolverInfo& solving = world_->getSolverInfo();
    solving.m_numIterations = kSolverIterations;
    solving.m_leastSquaresResidualThreshold = kSettledResidual;
    solving.m_splitImpulse = false;
    solving.m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
}

Simulation::~Simulation() = default;

void Simulation::surround(const std::vector<Body*>& bodies, float seconds) {
    reaches_.clear();
    for (Body* body : bodies) {
        if (body->colliders.empty()) continue;
        btVector3 low, high;
        body->bullet().getAabb(low, high);
        const Bounds region =
            Bounds{from_bullet(low), from_bullet(high)}.swept(body->velocity() * seconds).grown(Vec3(kLookAround));
        // A region that is not a number touches nothing, and must not spoil the others.
        if (!glm::any(glm::isnan(region.low)) && !glm::any(glm::isnan(region.high)))
            reaches_.push_back({body->figure(), region});
    }
    // The bones of a figure lie close together: the space round all of them is searched once, and each bone takes
    // from what was found what touches its own region, which is all that a search round it alone would have found.
    std::ranges::sort(reaches_, std::less<>(), &Reach::figure);
    static Space::Found near;
    for (auto first = reaches_.begin(); first != reaches_.end();) {
        const auto end =
            std::find_if(first, reaches_.end(), [&](const Reach& reach) { return reach.figure != first->figure; });
        Bounds around = first->region;
        for (auto reach = first; reach != end; ++reach) around = around.joined(reach->region);
        Space::get().find_near(around, near);
        for (const Proxy* proxy : near) {
            if (proxy->is_trigger || (proxy->body && Dynamics::is_simulated(*proxy->body))) continue;
            for (auto reach = first; reach != end; ++reach) {
                if (!proxy->bounds.touches(reach->region)) continue;
                Need& need = needs_.try_emplace(proxy->id, Need{proxy, reach->region}).first->second;
                need.region = need.region.joined(reach->region);
            }
        }
        first = end;
    }
}

std::vector<Collision> Simulation::advance(float seconds) {
    update_obstacles();
    std::set<IdPair> touching;
    std::vector<Collision> begun;
    world_->stepSimulation(seconds, 0);
    note_contacts(touching, begun);
    touching_ = std::move(touching);
    return begun;
}

void Simulation::update_obstacles() {
    std::erase_if(obstacles_, [&](const auto& entry) {
        const auto need = needs_.find(entry.first);
        return need == needs_.end() || !entry.second->meets(need->second);
    });
    for (const auto& [id, need] : needs_)
        if (auto& obstacle = obstacles_[id]; !obstacle) obstacle = std::make_unique<Obstacle>(need, *world_);
    needs_.clear();
}

void Simulation::note_contacts(std::set<IdPair>& touching, std::vector<Collision>& begun) {
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(i);
        if (manifold.getNumContacts() == 0) continue;
        const btManifoldPoint& contact = manifold.getContactPoint(0);
        const Proxy* a = part_of(manifold.getBody0(), contact.m_index0);
        const Proxy* b = part_of(manifold.getBody1(), contact.m_index1);
        if (!a || !b) continue;
        const IdPair ids = std::minmax(a->id, b->id);
        if (touching.insert(ids).second && !touching_.contains(ids)) begun.push_back({a->collider, b->collider});
    }
}

}  // namespace holdover::physics
