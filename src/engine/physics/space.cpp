#include "engine/physics/space.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/bullet_math.h"
#include "engine/physics/dynamics.h"
#include "engine/physics/rigidbody.h"

namespace holdover::physics {
namespace {

// Room for a moving collider to move in before its tree has to change.
constexpr float kMovingMargin = 0.3f;
// Keeps rounding in a tree from losing a flat box.
constexpr float kStillMargin = 0.01f;
// Further than this in one step is a jump, not a journey.
constexpr float kTeleportDistance = 5;
constexpr int kInsertionsBeforeBalancing = 64;

Bounds bounds_of(const btDbvtNode& node) {
    return {from_bullet(node.volume.Mins()), from_bullet(node.volume.Maxs())};
}

template <class Thing>
void fetch_early(const Thing& thing) {
    constexpr std::size_t kCacheLine = 64;
    const char* bytes = reinterpret_cast<const char*>(&thing);
    for (std::size_t line = 0; line < sizeof(Thing); line += kCacheLine) __builtin_prefetch(bytes + line);
}

// Proxies, colliders and objects lie all over the heap, and a crowd's do not fit in the cache: each is fetched a few
// proxies before it is needed, and the next in the chain once it has come.
template <class Visit>
void for_each_fetched(const std::vector<Proxy*>& proxies, const Visit& visit) {
    constexpr std::size_t kAhead = 3;
    const std::size_t count = proxies.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 3 * kAhead < count) fetch_early(*proxies[i + 3 * kAhead]);
        if (i + 2 * kAhead < count) fetch_early(*proxies[i + 2 * kAhead]->collider);
        if (i + kAhead < count) fetch_early(proxies[i + kAhead]->collider->object());
        visit(*proxies[i]);
    }
}

// A list in no particular order, from which a proxy leaves at once.
using Place = std::optional<std::size_t> Proxy::*;

void join(std::vector<Proxy*>& list, Proxy& proxy, Place place) {
    proxy.*place = list.size();
    list.push_back(&proxy);
}

void leave(std::vector<Proxy*>& list, Proxy& proxy, Place place) {
    const std::optional<std::size_t> at = proxy.*place;
    if (!at) return;
    Proxy* last = list.back();
    list[*at] = last;
    last->*place = *at;
    list.pop_back();
    proxy.*place = std::nullopt;
}

btDbvtVolume volume_of(const Bounds& bounds) {
    return btDbvtVolume::FromMM(to_bullet(bounds.low), to_bullet(bounds.high));
}

// All that a proxy covered since the last step.
Bounds reach_of(const Proxy& proxy) {
    return proxy.bounds.swept(-proxy.travel());
}

template <class Test, class Take>
void visit(const btDbvtNode* node, const Test& reaches, const Take& take) {
    if (!node || !reaches(bounds_of(*node))) return;
    if (node->isleaf()) return take(node->data);
    visit(node->childs[0], reaches, take);
    visit(node->childs[1], reaches, take);
}

// The still tree's leaves are proxies, and the moving tree's groups of them.
template <class Test>
void collect(const btDbvt& still, const btDbvt& moving, const Test& reaches, Space::Found& found,
             const Object* apart = nullptr) {
    visit(still.m_root, reaches, [&](const void* leaf) { found.push_back(static_cast<const Proxy*>(leaf)); });
    visit(moving.m_root, reaches, [&](const void* leaf) {
        const Group& group = *static_cast<const Group*>(leaf);
        if (group.root == apart) return;
        for (const Proxy* member : group.members)
            if (reaches(reach_of(*member))) found.push_back(member);
    });
}

// The world matrix knows about mirrored parents; the rotation stands in where that is flattened or sheared.
glm::mat3 axes_of(const Object& object, Vec3 scale) {
    constexpr float kLeastScale = 1e-6f, kMostShear = 1e-4f;
    if (std::min({scale.x, scale.y, scale.z}) > kLeastScale) {
        const Vec3 x = Vec3(object.to_world()[0]) / scale.x, y = Vec3(object.to_world()[1]) / scale.y;
        if (std::abs(dot(x, y)) < kMostShear) return {x, y, cross(x, y)};
    }
    return glm::mat3_cast(object.rotation());
}

}  // namespace

Space::Space() : still_(std::make_unique<btDbvt>()), moving_(std::make_unique<btDbvt>()) {}
Space::~Space() = default;

Space& Space::get() {
    // Never destroyed: colliders may outlive any other static.
    static Space& space = *new Space;
    return space;
}

void Space::add(Collider& collider) {
    Proxy& proxy = *proxies_.emplace_back(std::make_unique<Proxy>());
    proxy.collider = &collider;
    proxy.id = ++last_id_;
    proxy.index = proxies_.size() - 1;
    proxy.is_character = dynamic_cast<CharacterController*>(&collider) != nullptr;
    if (collider.trigger) join(triggers_, proxy, &Proxy::place_in_triggers);
    collider.proxy_ = &proxy;
    mark_changed(collider);
}

void Space::remove(Collider& collider) {
    Proxy* proxy = std::exchange(collider.proxy_, nullptr);
    if (!proxy) return;
    if (std::exchange(collider.is_marked_, false)) {
        std::erase(dirty_static_, proxy);
        std::erase(dirty_, proxy);
    }
    if (proxy->is_scenery) ++scenery_version_;
    if (proxy->body) Dynamics::reshape(*proxy->body);
    leave(triggers_, *proxy, &Proxy::place_in_triggers);
    remove_leaf(*proxy);
    proxies_.back()->index = proxy->index;
    std::swap(proxies_[proxy->index], proxies_.back());
    proxies_.pop_back();
}

void Space::mark_moved(Collider& collider) {
    Proxy* proxy = collider.proxy_;
    if (proxy && !std::exchange(collider.is_marked_, true))
        (collider.object().is_static ? dirty_static_ : dirty_).push_back(proxy);
}

void Space::mark_changed(Collider& collider) {
    if (collider.proxy_) collider.proxy_->root = nullptr;
    mark_moved(collider);
}

void Space::flush() {
    refresh_all(dirty_static_);
    refresh_all(dirty_);
}

void Space::flush_scenery() {
    refresh_all(dirty_static_);
}

void Space::flush(const Wanted& wanted) {
    if (!wanted) return flush();
    flush_scenery();
    for_each_fetched(dirty_,
                     [&](Proxy& proxy) { (wanted(*proxy.collider) ? chosen_ : passed_over_).push_back(&proxy); });
    std::swap(dirty_, passed_over_);
    passed_over_.clear();
    refresh_all(chosen_);
}

void Space::refresh_all(std::vector<Proxy*>& dirty) {
    for_each_fetched(dirty, [&](Proxy& proxy) { refresh(proxy); });
    dirty.clear();
    refit_groups();
    if (inserted_since_balancing_ < kInsertionsBeforeBalancing) return;
    constexpr int kLeavesJoinedBottomUp = 8;
    still_->optimizeTopDown(kLeavesJoinedBottomUp);
    inserted_since_balancing_ = 0;
}

void Space::refresh(Proxy& proxy) {
    Collider& collider = *proxy.collider;
    collider.is_marked_ = false;
    if (proxy.refreshed_in != steps_ended_) {
        if (proxy.refreshed_in) proxy.centre_at_step = proxy.shape.centre;
        proxy.travel_ = {};
        proxy.refreshed_in = steps_ended_;
    }
    Object& object = collider.object();
    // Finding the root is a walk up the hierarchy, which seldom changes.
    const bool hierarchy_changed = proxy.hierarchy_version != Object::hierarchy_version();
    if (!proxy.root || (hierarchy_changed && (proxy.root != &object.root() || proxy.parent != object.parent().get())))
        find_body(proxy);
    proxy.hierarchy_version = Object::hierarchy_version();

    const Mat4& world = object.to_world();
    const Vec3 scale{length(Vec3(world[0])), length(Vec3(world[1])), length(Vec3(world[2]))};
    Shape shape{Vec3(world * Vec4(collider.center_, 1)), axes_of(object, scale)};
    collider.measure(shape, scale);

    const bool changed = shape != proxy.shape;
    const bool is_scenery = object.is_static && !collider.trigger && !proxy.body;
    if (is_scenery != proxy.is_scenery || (is_scenery && changed)) ++scenery_version_;
    proxy.is_scenery = is_scenery;

    if (proxy.centre_at_step && changed) {
        proxy.has_moved = true;
        proxy.travel_ = shape.centre - *proxy.centre_at_step;
        // The body lies elsewhere in memory, and only a long way needs its speed.
        const float way = length(proxy.travel_);
        if (!(way < kTeleportDistance)) {
            const float flown = proxy.body ? length(proxy.body->velocity()) * game_time::kFixedStep : 0;
            if (!(way < kTeleportDistance + flown)) proxy.travel_ = {};
        }
    }
    proxy.shape = shape;
    proxy.bounds = shape.bounds();
    place_leaf(proxy);
}

void Space::find_body(Proxy& proxy) {
    Object& object = proxy.collider->object();
    proxy.root = &object.root();
    proxy.parent = object.parent().get();
    if (proxy.body) Dynamics::reshape(*proxy.body);
    proxy.body = proxy.collider->body();
    if (proxy.body) Dynamics::reshape(*proxy.body);
}

void Space::place_leaf(Proxy& proxy) {
    if (proxy.shape.is_empty()) return remove_leaf(proxy);
    const Bounds reach = reach_of(proxy);
    if (proxy.has_moved && !proxy.is_scenery) {
        Group& group = group_for(proxy);
        if (!group.leaf || !bounds_of(*group.leaf).holds(reach)) mark_stale(group);
        return;
    }
    if (proxy.leaf && bounds_of(*proxy.leaf).holds(reach)) return;
    remove_leaf(proxy);
    proxy.leaf = still_->insert(volume_of(reach.grown(Vec3(kStillMargin))), &proxy);
    ++inserted_since_balancing_;
}

Group& Space::group_for(Proxy& proxy) {
    // A member's group is the one of its root for as long as it has that root, and looking it up is a miss in a crowd.
    if (proxy.group && proxy.group->root == proxy.root) return *proxy.group;
    std::unique_ptr<Group>& group = groups_[proxy.root];
    if (!group) group = std::make_unique<Group>(Group{.root = proxy.root});
    if (proxy.group != group.get()) {
        remove_leaf(proxy);
        proxy.group = group.get();
        group->members.push_back(&proxy);
    }
    return *group;
}

void Space::remove_leaf(Proxy& proxy) {
    if (proxy.leaf) still_->remove(std::exchange(proxy.leaf, nullptr));
    if (Group* group = std::exchange(proxy.group, nullptr)) {
        std::erase(group->members, &proxy);
        mark_stale(*group);
    }
}

void Space::mark_stale(Group& group) {
    if (!std::exchange(group.is_stale, true)) stale_groups_.push_back(&group);
}

void Space::refit_groups() {
    for (Group* group : stale_groups_) {
        group->is_stale = false;
        if (group->members.empty()) {
            if (group->leaf) moving_->remove(group->leaf);
            groups_.erase(group->root);
            continue;
        }
        Bounds reach = reach_of(*group->members.front());
        for (const Proxy* member : group->members) reach = reach.joined(reach_of(*member));
        btDbvtVolume roomy = volume_of(reach.grown(Vec3(kMovingMargin)));
        if (group->leaf)
            moving_->update(group->leaf, roomy);
        else
            group->leaf = moving_->insert(roomy, group);
    }
    stale_groups_.clear();
}

void Space::find_near(const Bounds& bounds, Found& found, const Object* apart) {
    flush();
    found.clear();
    const auto reaches = [&](const Bounds& box) { return box.touches(bounds); };
    collect(*still_, *moving_, reaches, found, apart);
}

void Space::find_scenery_near(const Bounds& bounds, Found& found) {
    flush_scenery();
    found.clear();
    const auto reaches = [&](const Bounds& box) { return box.touches(bounds); };
    visit(still_->m_root, reaches, [&](const void* leaf) { found.push_back(static_cast<const Proxy*>(leaf)); });
    std::erase_if(found, [](const Proxy* proxy) { return !proxy->is_scenery; });
}

void Space::find_along(const Ray& ray, float range, Found& found, const Wanted& wanted) {
    flush(wanted);
    found.clear();
    constexpr float kNearlyInfinite = 1e20f;
    const Vec3 pace = glm::clamp(1.0f / ray.direction, -kNearlyInfinite, kNearlyInfinite);
    const auto reaches = [&](const Bounds& node) {
        const Vec3 a = (node.low - ray.origin) * pace, b = (node.high - ray.origin) * pace;
        const Vec3 in = glm::min(a, b), out = glm::max(a, b);
        return std::max({in.x, in.y, in.z, 0.0f}) <= std::min({out.x, out.y, out.z, range});
    };
    collect(*still_, *moving_, reaches, found);
    // Those passed over may still lie in the trees where they were.
    if (wanted) std::erase_if(found, [&](const Proxy* proxy) { return !wanted(*proxy->collider); });
}

void Space::ignore(int layer_a, int layer_b) {
    ignored_layers_.at(layer_a) |= LayerMask::of(layer_b).bits;
    ignored_layers_.at(layer_b) |= LayerMask::of(layer_a).bits;
}

void Space::ignore(Collider& a, Collider& b) {
    if (!a.proxy_ || !b.proxy_) return;
    // The younger one remembers, so that a gun does not collect every bullet it ever fired.
    const bool a_is_younger = a.proxy_->id > b.proxy_->id;
    (a_is_younger ? a : b).proxy_->ignored.emplace_back(a_is_younger ? b : a);
}

bool Space::may_meet(const Proxy& a, const Proxy& b) const {
    if (a.id < b.id) return may_meet(b, a);
    if (LayerMask{ignored_layers_[a.collider->object().layer]}.has(b.collider->object().layer)) return false;
    return std::ranges::none_of(a.ignored, [&](const Ref<Collider>& other) { return other.get() == b.collider; });
}

void sort_by_id(Space::Found& found) {
    std::ranges::sort(found, {}, &Proxy::id);
}

}  // namespace holdover::physics
