#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/shape.h"

struct btDbvt;
struct btDbvtNode;

namespace holdover::physics {

struct Group;

// A running collider as the physics sees it; up to date after Space::flush.
//
// A crowd's proxies do not fit in the cache, and a step reads each of them after the picture has swept it out: all
// that a refresh, a sweep and a ray read lies here, in four lines, so that none of them needs the collider. Proxies
// come from a pool, in the order their colliders are enabled, so that a figure's lie side by side.
struct alignas(64) Proxy {
    Shape shape;

    // The first tests of a sweep or a ray need only this line.
    Bounds bounds;
    // Rises with every collider enabled. Whatever needs an order uses this one, never an address.
    std::uint64_t id = 0;
    const Object* root = nullptr;

private:
    friend class Space;
    // One more than the count of steps ended when it was last brought up to date, and zero before that. Once another
    // step has ended, it has not moved since: its travel is nothing, and its centre at that step is the one it has.
    std::uint64_t refreshed_in = 0;
    Vec3 travel_;

public:
    bool has_moved : 1 = false;
    bool is_character : 1 = false;
    // Static, solid and without a body: what agents walk on and around.
    bool is_scenery : 1 = false;
    // As the collider was enabled.
    bool is_trigger : 1 = false;
    // Its object's, as it was last brought up to date.
    bool is_static : 1 = false;

private:
    bool has_centre_at_step : 1 = false;
    // In a group in the moving tree, rather than a leaf of the still one.
    bool is_grouped : 1 = false;

    Vec3 centre_at_step;
    // What the space's current Wanted said of it: twice the round in which it was asked, and one more if it said yes.
    mutable std::uint32_t wanted_ = 0;

public:
    // The collider's.
    Object* object = nullptr;

private:
    // When its body was last looked for.
    std::uint64_t hierarchy_version = 0;

public:
    Ref<Rigidbody> body;

private:
    // Its leaf in the still tree, or its group.
    void* place = nullptr;
    // Where it was in the hierarchy when its body was last looked for.
    const Object* parent = nullptr;
    // The collider's own, kept here so that a refresh need not fetch the collider.
    Form form;

public:
    Collider* collider = nullptr;

    // Since the last fixed step; zero after a teleport.
    Vec3 travel() const;

private:
    std::vector<Ref<Collider>> ignored;

    btDbvtNode* leaf() const { return is_grouped ? nullptr : static_cast<btDbvtNode*>(place); }
    Group* group() const { return is_grouped ? static_cast<Group*>(place) : nullptr; }
};

// The moving colliders below one root. A figure's bones move together, so the moving tree holds a box around them
// all: it stays as small as the crowd, and a query that misses the box need not look at any of them.
struct Group {
    const Object* root = nullptr;
    std::vector<Proxy*> members;
    btDbvtNode* leaf = nullptr;
    bool is_stale = false;
};

// All running colliders, in bounding-volume trees. A move only marks its collider; the work waits for the next query.
class Space {
    friend struct Proxy;

public:
    using Found = std::vector<const Proxy*>;

    static Space& get();
    // Null unless the collider is running.
    static const Proxy* proxy_of(const Collider& collider) { return collider.proxy_; }

    void add(Collider& collider);
    void remove(Collider& collider);
    void mark_moved(Collider& collider);
    // Its size or the body it belongs to may have changed.
    void mark_changed(Collider& collider);
    void flush();
    // What `wanted` turns away may stay out of date, and still marked.
    void flush(Wanted wanted);
    // Brings only what may be scenery up to date: enough for the scenery and its version.
    void flush_scenery();
    // Sweeps start afresh from here.
    void end_step() { ++steps_ended_; }

    // These flush, and fill `found` with candidates in no particular order.
    // Those that move below `apart` are left out: a trigger seldom cares for the rest of its own figure.
    void find_near(const Bounds& bounds, Found& found, const Object* apart = nullptr);
    void find_along(const Ray& ray, float range, Found& found, Wanted wanted = nullptr);
    // Only scenery, and without waiting for the rest to be brought up to date.
    void find_scenery_near(const Bounds& bounds, Found& found);
    // Those of trigger colliders, as they were when enabled, in no particular order.
    const std::vector<Proxy*>& triggers() const { return triggers_; }

    // Changes whenever the scenery does.
    std::uint64_t scenery_version() const { return scenery_version_; }
    // The height of the lowest point of the scenery, if there is any.
    std::optional<float> scenery_bottom();
    // Changes whenever a proxy's body is looked for again.
    std::uint64_t bodies_found() const { return bodies_found_; }

    void ignore(int layer_a, int layer_b);
    void ignore(Collider& a, Collider& b);
    void heed(Collider& a, Collider& b);
    bool may_meet(const Proxy& a, const Proxy& b) const;

private:
    Space();
    ~Space();

    Proxy& make_proxy();
    void free_proxy(Proxy& proxy);
    void refresh(Proxy& proxy);
    void refresh_all(std::vector<Proxy*>& dirty);
    // Empties a list of marked proxies, whose colliders are then no longer marked.
    void begin_round(std::vector<Proxy*>& dirty);
    std::uint64_t& round_of(std::vector<Proxy*>& dirty) { return &dirty == &dirty_ ? round_ : static_round_; }
    // A new round of answers, unless this Wanted asked last and no tag has changed since.
    void begin_wanted(Wanted wanted);
    bool is_wanted(const Proxy& proxy, Wanted wanted) const;
    void find_body(Proxy& proxy);
    void place_leaf(Proxy& proxy);
    void remove_leaf(Proxy& proxy);
    // Joins the group of its root, if it is not in it yet.
    Group& group_for(Proxy& proxy);
    void mark_stale(Group& group);
    // Fits each stale group's box to its members again, and drops the empty ones.
    void refit_groups();

    std::vector<std::unique_ptr<Proxy[]>> pool_;
    std::vector<Proxy*> free_;
    // Marked since they were last brought up to date; those of static objects apart, as only they can be scenery.
    std::vector<Proxy*> dirty_;
    std::vector<Proxy*> dirty_static_;
    // A collider is marked while its `marked_in_` is the round of the list it belongs to. Each list's round is new
    // whenever it is emptied, and no two lists ever share one.
    std::uint64_t rounds_ = 2;
    std::uint64_t round_ = 1, static_round_ = 2;
    std::vector<Proxy*> triggers_;
    // A Wanted judges by tags alone, so its answers last until a tag changes: the crowd that a ray passes over need
    // not be fetched again in every frame to be turned away.
    Wanted last_wanted_ = nullptr;
    std::uint64_t tags_seen_ = 0;
    std::uint32_t wanted_round_ = 0;
    // Room for a flush that leaves some behind.
    std::vector<Proxy*> chosen_, passed_over_;
    // Apart, so that what moves does not spoil the balance of what does not. The scenery is always still.
    std::unique_ptr<btDbvt> still_;
    std::unique_ptr<btDbvt> moving_;
    std::unordered_map<const Object*, std::unique_ptr<Group>> groups_;
    std::vector<Group*> stale_groups_;
    int inserted_since_balancing_ = 0;
    std::uint64_t last_id_ = 0;
    std::uint64_t scenery_version_ = 0;
    std::optional<float> scenery_bottom_;
    std::optional<std::uint64_t> bottom_found_in_;
    std::uint64_t bodies_found_ = 0;
    // Each proxy sees for itself that a step has ended, the next time it is brought up to date: most of them have not
    // moved, and an end that visited them all would fetch each.
    inline static std::uint64_t steps_ended_ = 0;
    std::array<std::uint32_t, kLayerCount> ignored_layers_{};
};

static_assert(sizeof(Proxy) == 256, "four cache lines");

void sort_by_id(Space::Found& found);

// The reciprocal of a ray's direction, for `touches`.
Vec3 pace_of(const Ray& ray);
// Whether the ray, with a unit direction, passes through the box within `range`.
bool touches(const Bounds& bounds, const Ray& ray, Vec3 pace, float range);
inline bool touches(const Bounds& bounds, const Ray& ray, float range) {
    return touches(bounds, ray, pace_of(ray), range);
}

inline Vec3 Proxy::travel() const {
    return refreshed_in == Space::steps_ended_ + 1 ? travel_ : Vec3{};
}

}  // namespace holdover::physics
