/*
 * Keeps a box around each running collider in two trees, one for what stays still and one for
 * moving figures, and answers queries from them. Marking a collider only puts its proxy on a list.
 * The next query flushes: it refreshes the listed proxies from their objects' world matrices,
 * places them in a tree or a group, then refits the stale groups. Results are therefore
 * candidates, as the stored boxes have margins. Static proxies have a list of their own, so that
 * scenery queries need not refresh the rest. Ending a step only raises a counter, against which
 * each proxy later measures its travel.
 */
#include "engine/physics/space.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/bullet_math.h"
#include "engine/physics/dynamics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/tag.h"

namespace holdover::physics {
namespace {

// Room for a moving collider to move in before its tree has to change.
constexpr float kMovingMargin = 0.3f;
// Keeps rounding in a tree from losing a flat box.
constexpr float kStillMargin = 0.01f;
// Further than this in one step is a jump, not a journey.
constexpr float kTeleportDistance = 5;
// Counts insertions into the still tree alone. The rebuild waits until a whole list has been
// refreshed, so the count may go well past this first.
constexpr int kInsertionsBeforeBalancing = 64;

Bounds bounds_of(const btDbvtNode& node) {
    return {from_bullet(node.volume.Mins()), from_bullet(node.volume.Maxs())};
}

// Asks for every cache line the thing covers: for a Proxy of 256 bytes, those at offsets 0, 64,
// 128 and 192. A prefetch is only a hint and changes no result.
template <class Thing>
void fetch_early(const Thing& thing) {
    constexpr std::size_t kCacheLine = 64;
    const char* bytes = reinterpret_cast<const char*>(&thing);
    for (std::size_t line = 0; line < sizeof(Thing); line += kCacheLine) __builtin_prefetch(bytes + line);
}

// A crowd's objects do not fit in the cache: each is fetched a few proxies before it is needed, and its proxy before
// that. `Also` is what else of the object's the visit reads.
template <class Also, class Visit>
void for_each_fetched(const std::vector<Proxy*>& proxies, const Also& also, const Visit& visit) {
    // At i = 0, proxy 6 is requested, then proxy 3 is read for its object's address. From i = 3
    // on, the proxy read there was itself requested three rounds earlier, so reading it should not
    // stall.
    constexpr std::size_t kAhead = 3;
    const std::size_t count = proxies.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 2 * kAhead < count) fetch_early(*proxies[i + 2 * kAhead]);
        if (i + kAhead < count) {
            const Proxy& ahead = *proxies[i + kAhead];
            fetch_early(*ahead.object);
            also(ahead);
        }
        visit(*proxies[i]);
    }
}

constexpr std::size_t kProxiesInPool = 256;

btDbvtVolume volume_of(const Bounds& bounds) {
    return btDbvtVolume::FromMM(to_bullet(bounds.low), to_bullet(bounds.high));
}

// All that a proxy covered since the last step.
Bounds reach_of(const Proxy& proxy) {
    // The bounds are where the proxy is now, so sweeping them back by its travel covers the way it
    // came.
    return proxy.bounds.swept(-proxy.travel());
}

// Descends only where the test passes, so the test must hold for a parent's box whenever it holds
// for a box inside it. An empty tree has a null root and yields nothing. The second child is
// tested after the first one's leaves were taken, which lets a test grow stricter as it goes.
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
        // Skips the whole group at once. With the default null nothing is skipped, as a group's
        // root is the address of a real object.
        if (group.root == apart) return;
        for (const Proxy* member : group.members)
            if (reaches(reach_of(*member))) found.push_back(member);
    });
}

// The world matrix knows about mirrored parents; the rotation stands in where that is flattened or sheared.
glm::mat3 axes_of(const Object& object, Vec3 scale) {
    constexpr float kLeastScale = 1e-6f, kMostShear = 1e-4f;
    // Guards the divisions below: an axis scaled to nothing has no direction left.
    if (std::min({scale.x, scale.y, scale.z}) > kLeastScale) {
        const Vec3 x = Vec3(object.to_world()[0]) / scale.x, y = Vec3(object.to_world()[1]) / scale.y;
        // The third axis comes from the other two, so the frame stays right-handed even when the
        // matrix mirrors one of them.
        if (std::abs(dot(x, y)) < kMostShear) return {x, y, cross(x, y)};
    }
    return glm::mat3_cast(object.rotation());
}

}  // namespace

// Defined here because the header only declares btDbvt, and a unique_ptr needs the complete type
// to delete it.
Space::Space() : still_(std::make_unique<btDbvt>()), moving_(std::make_unique<btDbvt>()) {}
Space::~Space() = default;

// Blocks stay in the pool once allocated, so a proxy's address holds for as long as its collider
// has it. Trees, groups and lists all rely on that.
Proxy& Space::make_proxy() {
    if (free_.empty()) {
        Proxy* block = pool_.emplace_back(std::make_unique<Proxy[]>(kProxiesInPool)).get();
        // The first ones given out lie first.
        for (std::size_t i = kProxiesInPool; i > 0; --i) free_.push_back(block + i - 1);
    }
    Proxy* proxy = free_.back();
    free_.pop_back();
    return *proxy;
}

// The proxy must be out of its tree or group first, since the reset forgets its place. The reset
// also clears the last Wanted answer, which the slot's next user must not inherit.
void Space::free_proxy(Proxy& proxy) {
    proxy = Proxy{};
    free_.push_back(&proxy);
}

Space& Space::get() {
    // Never destroyed: colliders may outlive any other static.
    static Space& space = *new Space;
    return space;
}

void Space::add(Collider& collider) {
    Proxy& proxy = make_proxy();
    proxy.collider = &collider;
    proxy.object = &collider.object();
    proxy.id = ++last_id_;
    proxy.is_character = dynamic_cast<CharacterController*>(&collider) != nullptr;
    proxy.is_trigger = collider.trigger;
    proxy.is_static = collider.object().is_static;
    if (collider.trigger) triggers_.push_back(&proxy);
    // Has to come before the marking, which does nothing for a collider without a proxy.
    collider.proxy_ = &proxy;
    mark_changed(collider);
}

// Taking the pointer away first makes a second call return at once. Everything that still refers
// to the proxy has to let go of it before it returns to the free list.
void Space::remove(Collider& collider) {
    Proxy* proxy = std::exchange(collider.proxy_, nullptr);
    if (!proxy) return;
    // Zero is no list's round, so an unmarked collider skips both linear searches, as does one
    // whose mark is from a finished round.
    if (const std::uint64_t round = std::exchange(collider.marked_in_, 0); round == round_ || round == static_round_) {
        std::erase(dirty_static_, proxy);
        std::erase(dirty_, proxy);
    }
    if (proxy->is_scenery) ++scenery_version_;
    if (proxy->body) Dynamics::reshape(*proxy->body);
    if (proxy->is_trigger) std::erase(triggers_, proxy);
    remove_leaf(*proxy);
    free_proxy(*proxy);
}

// Queues a proxy once however often it moves: with the list in round 7, the first call stores 7
// and queues it, and a second finds 7 and stops.
void Space::mark_moved(Collider& collider) {
    Proxy* proxy = collider.proxy_;
    if (!proxy) return;
    std::vector<Proxy*>& dirty = collider.object().is_static ? dirty_static_ : dirty_;
    const std::uint64_t round = round_of(dirty);
    if (std::exchange(collider.marked_in_, round) != round) dirty.push_back(proxy);
}

void Space::mark_changed(Collider& collider) {
    if (Proxy* proxy = collider.proxy_) {
        // A null root makes the next refresh look for the body again, whether or not the hierarchy
        // changed.
        proxy->root = nullptr;
        proxy->form = collider.form();
    }
    mark_moved(collider);
}

// The new number ends every mark of the old round without visiting a single collider. Both lists
// draw from one counter, so their rounds cannot coincide.
void Space::begin_round(std::vector<Proxy*>& dirty) {
    dirty.clear();
    round_of(dirty) = ++rounds_;
}

void Space::flush() {
    flush_scenery();
    refresh_all(dirty_);
    begin_round(dirty_);
}

void Space::flush_scenery() {
    refresh_all(dirty_static_);
    begin_round(dirty_static_);
}

// Static proxies are refreshed whatever `wanted` says; it chooses only among the others. A null
// `wanted` chooses all.
void Space::flush(Wanted wanted) {
    if (!wanted) return flush();
    flush_scenery();
    begin_wanted(wanted);
    // Those chosen leave the list, and are no longer marked; the others stay marked in this round. Most have been
    // judged before, and only their answer is fetched.
    constexpr std::size_t kAhead = 8;
    const std::size_t count = dirty_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) __builtin_prefetch(&dirty_[i + kAhead]->wanted_);
        Proxy& proxy = *dirty_[i];
        if (!is_wanted(proxy, wanted)) {
            passed_over_.push_back(&proxy);
            continue;
        }
        // Without this the collider would still seem queued, and its next move would not be
        // recorded.
        proxy.collider->marked_in_ = 0;
        chosen_.push_back(&proxy);
    }
    // The round is not renewed here, since that would unmark the proxies left waiting in the list.
    std::swap(dirty_, passed_over_);
    passed_over_.clear();
    refresh_all(chosen_);
    chosen_.clear();
}

void Space::refresh_all(std::vector<Proxy*>& dirty) {
    for_each_fetched(
        dirty, [](const Proxy&) {}, [&](Proxy& proxy) { refresh(proxy); });
    // Runs after the whole list, so a figure with many moved bones has its box fitted once. It
    // also runs for an empty list, because a removal may have left a stale group behind.
    refit_groups();
    if (inserted_since_balancing_ < kInsertionsBeforeBalancing) return;
    constexpr int kLeavesJoinedBottomUp = 8;
    // The rebuild replaces inner nodes but keeps the leaves, so the leaf pointers held by proxies
    // stay valid.
    still_->optimizeTopDown(kLeavesJoinedBottomUp);
    inserted_since_balancing_ = 0;
}

// Recomputes the shape and all that follows from it. The order matters: the body is found before
// scenery is judged, the new shape is compared before it replaces the old, and the tree comes last
// because it reads the new bounds and travel.
void Space::refresh(Proxy& proxy) {
    // The first refresh after a step still finds the old shape, whose centre becomes the start of
    // the new travel. A proxy refreshed for the first time has no earlier centre, so it gets no
    // travel.
    if (proxy.refreshed_in != steps_ended_ + 1) {
        if (proxy.refreshed_in) {
            proxy.centre_at_step = proxy.shape.centre;
            proxy.has_centre_at_step = true;
        }
        proxy.travel_ = {};
        proxy.refreshed_in = steps_ended_ + 1;
    }
    // Only the object is fetched: the collider has told the proxy all it needs.
    Object& object = *proxy.object;
    // Finding the root is a walk up the hierarchy, which seldom changes.
    const bool hierarchy_changed = proxy.hierarchy_version != Object::hierarchy_version();
    // The parent is compared too, since a move to another parent below the same root can bring the
    // collider under a different body.
    if (!proxy.root || (hierarchy_changed && (proxy.root != &object.root() || proxy.parent != object.parent().get())))
        find_body(proxy);
    proxy.hierarchy_version = Object::hierarchy_version();

    const Mat4& world = object.to_world();
    const Vec3 scale{length(Vec3(world[0])), length(Vec3(world[1])), length(Vec3(world[2]))};
    Shape shape{Vec3(world * Vec4(proxy.form.centre, 1)), axes_of(object, scale)};
    proxy.form.measure(shape, scale);

    const bool changed = shape != proxy.shape;
    proxy.is_static = object.is_static;
    const bool is_scenery = object.is_static && !proxy.is_trigger && !proxy.body;
    // Counts a proxy that becomes scenery or ceases to be, and scenery whose shape changed. A
    // refresh that finds the same shape leaves the version alone, and with it what was cached for
    // it.
    if (is_scenery != proxy.is_scenery || (is_scenery && changed)) ++scenery_version_;
    proxy.is_scenery = is_scenery;

    if (proxy.has_centre_at_step && changed) {
        proxy.has_moved = true;
        // Measured from the step, not from the last refresh: from 1 at the step to 2 and then 3,
        // the travel is 1 and then 2.
        proxy.travel_ = shape.centre - proxy.centre_at_step;
        // The body lies elsewhere in memory, and only a long way needs its speed.
        const float way = length(proxy.travel_);
        // Written as a negation so that a distance that is not a number also gets here, and ends
        // with no travel.
        if (!(way < kTeleportDistance)) {
            const float flown = proxy.body ? length(proxy.body->velocity()) * game_time::kFixedStep : 0;
            // A body fast enough to cover 2 in a step is allowed up to 7: a way of 6.5 is kept,
            // and one of 7 counts as a jump.
            if (!(way < kTeleportDistance + flown)) proxy.travel_ = {};
        }
    }
    proxy.shape = shape;
    proxy.bounds = shape.bounds();
    place_leaf(proxy);
}

void Space::begin_wanted(Wanted wanted) {
    // The same question with unchanged tags would get the same answers, so the old round goes on.
    if (wanted == last_wanted_ && Tag::changes() == tags_seen_) return;
    last_wanted_ = wanted;
    tags_seen_ = Tag::changes();
    // A proxy's answer keeps its round in the bits above the answer's own.
    constexpr std::uint32_t kLastRound = UINT32_MAX >> 1;
    if (++wanted_round_ <= kLastRound) return;
    // Restarting at 1 keeps 0 for proxies not yet asked. All answers are wiped as well, or one
    // from the earlier round 1 would pass for new.
    wanted_round_ = 1;
    for (const std::unique_ptr<Proxy[]>& block : pool_)
        for (std::size_t i = 0; i < kProxiesInPool; ++i) block[i].wanted_ = 0;
}

bool Space::is_wanted(const Proxy& proxy, Wanted wanted) const {
    // In round 5 a yes is stored as 11 and a no as 10: shifting right gives the round 5, and the
    // lowest bit the answer.
    if (proxy.wanted_ >> 1 != wanted_round_)
        proxy.wanted_ = wanted_round_ << 1 | std::uint32_t(wanted(*proxy.collider));
    return proxy.wanted_ & 1;
}

// Both the body it leaves and the one it joins are told to reshape, as each may have lost or
// gained this collider.
void Space::find_body(Proxy& proxy) {
    Object& object = *proxy.object;
    proxy.root = &object.root();
    proxy.parent = object.parent().get();
    if (proxy.body) Dynamics::reshape(*proxy.body);
    proxy.body = proxy.collider->body();
    if (proxy.body) Dynamics::reshape(*proxy.body);
    ++bodies_found_;
}

void Space::place_leaf(Proxy& proxy) {
    // An empty shape lies in neither tree, so no query finds it until a refresh gives it some
    // size.
    if (proxy.shape.is_empty()) return remove_leaf(proxy);
    const Bounds reach = reach_of(proxy);
    // Once moved, a proxy stays with the groups even when it rests. Scenery is the exception,
    // because the scenery queries search only the still tree.
    if (proxy.has_moved && !proxy.is_scenery) {
        Group& group = group_for(proxy);
        if (!group.leaf || !bounds_of(*group.leaf).holds(reach)) mark_stale(group);
        return;
    }
    if (proxy.leaf() && bounds_of(*proxy.leaf()).holds(reach)) return;
    remove_leaf(proxy);
    proxy.place = still_->insert(volume_of(reach.grown(Vec3(kStillMargin))), &proxy);
    ++inserted_since_balancing_;
}

Group& Space::group_for(Proxy& proxy) {
    // A member's group is the one of its root for as long as it has that root, and looking it up is a miss in a crowd.
    if (Group* group = proxy.group(); group && group->root == proxy.root) return *group;
    std::unique_ptr<Group>& group = groups_[proxy.root];
    if (!group) group = std::make_unique<Group>(Group{.root = proxy.root});
    if (proxy.group() != group.get()) {
        // Leaves the former leaf or group while `place` still points to it.
        remove_leaf(proxy);
        proxy.place = group.get();
        proxy.is_grouped = true;
        group->members.push_back(&proxy);
    }
    return *group;
}

void Space::remove_leaf(Proxy& proxy) {
    if (btDbvtNode* leaf = proxy.leaf()) still_->remove(leaf);
    if (Group* group = proxy.group()) {
        std::erase(group->members, &proxy);
        // The group may now be empty, but it is dropped only at the refit, so a member that joins
        // before then finds it intact.
        mark_stale(*group);
    }
    proxy.place = nullptr;
    proxy.is_grouped = false;
}

void Space::mark_stale(Group& group) {
    if (!std::exchange(group.is_stale, true)) stale_groups_.push_back(&group);
}

void Space::refit_groups() {
    for (Group* group : stale_groups_) {
        group->is_stale = false;
        if (group->members.empty()) {
            // The leaf points to the group, so it must go before the group is destroyed.
            if (group->leaf) moving_->remove(group->leaf);
            groups_.erase(group->root);
            continue;
        }
        Bounds reach = reach_of(*group->members.front());
        for (const Proxy* member : group->members) reach = reach.joined(reach_of(*member));
        // A box that ends at 1 is stored as ending at 1.3. A reach to 1.2 then leaves the tree
        // alone, and one to 1.4 makes the group stale.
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
    // The still tree also holds triggers and movable objects that have not moved yet.
    std::erase_if(found, [](const Proxy* proxy) { return !proxy->is_scenery; });
}

std::optional<float> Space::scenery_bottom() {
    flush_scenery();
    if (bottom_found_in_ == scenery_version_) return scenery_bottom_;
    // Stored as an optional, so that version 0 is not taken for one already searched.
    bottom_found_in_ = scenery_version_;
    scenery_bottom_.reset();
    // Once a bottom of -4 is known, a branch whose box starts at -3 is skipped whole. Stored boxes
    // are never smaller than what they hold, so nothing lower is missed.
    const auto may_be_lower = [&](const Bounds& box) { return !scenery_bottom_ || box.low.y < *scenery_bottom_; };
    visit(still_->m_root, may_be_lower, [&](const void* leaf) {
        const Proxy& proxy = *static_cast<const Proxy*>(leaf);
        if (proxy.is_scenery)
            scenery_bottom_ = std::min(proxy.bounds.low.y, scenery_bottom_.value_or(proxy.bounds.low.y));
    });
    return scenery_bottom_;
}

void Space::find_along(const Ray& ray, float range, Found& found, Wanted wanted) {
    flush(wanted);
    found.clear();
    const Vec3 pace = pace_of(ray);
    const auto reaches = [&](const Bounds& node) { return touches(node, ray, pace, range); };
    collect(*still_, *moving_, reaches, found);
    // Those passed over may still lie in the trees where they were.
    if (wanted) std::erase_if(found, [&](const Proxy* proxy) { return !is_wanted(*proxy, wanted); });
}

// Records the pair both ways, so that `may_meet` need look up only one layer. `at` throws for a
// layer out of range.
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

void Space::heed(Collider& a, Collider& b) {
    if (!a.proxy_ || !b.proxy_) return;
    // Removes every entry for the other collider, as ignoring a pair twice stores it twice.
    const auto forget = [](Proxy& proxy, const Collider& other) {
        std::erase_if(proxy.ignored, [&](const Ref<Collider>& ignored) { return ignored.get() == &other; });
    };
    forget(*a.proxy_, b);
    forget(*b.proxy_, a);
}

bool Space::may_meet(const Proxy& a, const Proxy& b) const {
    // Puts the younger one first, since its list is the one that `ignore` writes to. Equal ids do
    // not swap, so this recurses once at most.
    if (a.id < b.id) return may_meet(b, a);
    if (LayerMask{ignored_layers_[a.object->layer]}.has(b.object->layer)) return false;
    return std::ranges::none_of(a.ignored, [&](const Ref<Collider>& other) { return other.get() == b.collider; });
}

Vec3 pace_of(const Ray& ray) {
    constexpr float kNearlyInfinite = 1e20f;
    // A direction of 0 along an axis would give infinity, and 0 times infinity is not a number.
    // With a finite limit, a box face level with the origin gives 0 instead.
    return glm::clamp(1.0f / ray.direction, -kNearlyInfinite, kNearlyInfinite);
}

// Finds where the ray enters and leaves the box along each axis; it hits if the last entry is no
// later than the first exit. For a box from 2 to 4 straight ahead, a range of 10 gives 2 <= 4, a
// hit, and a range of 1.5 gives 2 <= 1.5, a miss. An origin inside the box enters at 0.
bool touches(const Bounds& bounds, const Ray& ray, Vec3 pace, float range) {
    const Vec3 a = (bounds.low - ray.origin) * pace, b = (bounds.high - ray.origin) * pace;
    const Vec3 in = glm::min(a, b), out = glm::max(a, b);
    return std::max({in.x, in.y, in.z, 0.0f}) <= std::min({out.x, out.y, out.z, range});
}

// No two running colliders share an id, so the order is the same whatever the shape of the trees.
void sort_by_id(Space::Found& found) {
    std::ranges::sort(found, {}, &Proxy::id);
}

}  // namespace holdover::physics
