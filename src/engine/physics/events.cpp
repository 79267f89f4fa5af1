#include "engine/physics/events.h"

#include "engine/physics/rigidbody.h"
#include "engine/physics/space.h"

namespace holdover::physics {
namespace {

using Handler = void (Component::*)(Collider&);

using Ids = std::pair<std::uint64_t, std::uint64_t>;

// A trigger and a collider inside it. A collider that is enabled again has a new id, and so enters anew.
//
// A dense crowd has a hundred and more of these for each figure in every step: they hold the proxies, which the search
// has at hand, and the colliders are fetched only for the events that are sent. A proxy outlives its collider in the
// pool, and never has an id again once it has given it up.
struct Overlap {
    Ids ids;
    const Proxy* trigger = nullptr;
    const Proxy* other = nullptr;
    // How far through the step they met.
    float moment = 0;
    // Whether either side, or the body it belongs to, listened for stays as they were found.
    bool is_heard = true;
};

// In the order of their ids. Those of the last step are looked up for each pair found, so their ids lie apart too,
// side by side.
std::vector<Overlap> last_overlaps;
std::vector<Ids> last_ids;
// A step's lists, kept for the next one so that it need not allocate them anew. A step that a handler may start
// during another finds none kept, and makes its own.
struct Lists {
    std::vector<Overlap> entered, stayed, left, merged;
};
Lists kept;

bool is_lively(const Proxy& proxy) {
    return proxy.body || proxy.is_character || (proxy.has_moved && !proxy.is_static);
}

bool is_current(const Overlap& overlap) {
    const auto is_member = [&](const Proxy* proxy) {
        return proxy->id != 0 && (proxy->id == overlap.ids.first || proxy->id == overlap.ids.second);
    };
    return is_member(overlap.trigger) && is_member(overlap.other);
}

// Stays come every step, and seldom to an object with a component that cares: the others need not be fetched.
void notify_of(Object& object, Handler handler, Collider& other) {
    if (handler != &Component::on_trigger_stay || object.hears_trigger_stays()) notify(object, handler, other);
}

void tell(Collider& listener, Handler handler, Collider& other) {
    const Proxy* proxy = Space::proxy_of(listener);
    const Ref<Rigidbody> body = proxy ? proxy->body : listener.body();
    notify_of(listener.object(), handler, other);
    if (body && &body->object() != &listener.object()) notify_of(body->object(), handler, other);
}

void tell_both(Collider& a, Handler handler, Collider& b) {
    tell(a, handler, b);
    tell(b, handler, a);
}

void send(const std::vector<Overlap>& overlaps, Handler handler) {
    for (const Overlap& overlap : overlaps)
        if (is_current(overlap)) tell_both(*overlap.trigger->collider, handler, *overlap.other->collider);
}

// What `tell` would find for a stay, read from the proxy while the search has it at hand.
bool hears_stays(const Proxy& proxy) {
    if (proxy.object->hears_trigger_stays()) return true;
    const Rigidbody* body = proxy.body.get();
    return body && &body->object() != proxy.object && body->object().hears_trigger_stays();
}

// Whatever may have made a quiet pair heard since the search: a new component, or a body found anew.
std::pair<std::uint64_t, std::uint64_t> hearing_version() {
    return {Object::stay_listeners_gained(), Space::get().bodies_found()};
}

// Most pairs that stay are quiet on both sides, and are passed over without fetching their colliders, unless the
// handlers run since the search, those of earlier stays included, may have changed that.
void send_stays(const std::vector<Overlap>& stayed, std::pair<std::uint64_t, std::uint64_t> found_in) {
    for (const Overlap& overlap : stayed) {
        if (!overlap.is_heard && hearing_version() == found_in) continue;
        if (is_current(overlap))
            tell_both(*overlap.trigger->collider, &Component::on_trigger_stay, *overlap.other->collider);
    }
}

// What passed right through during the step counts as inside until the next one.
void find_overlaps_of(const Proxy& trigger, std::vector<Overlap>& entered, std::vector<Overlap>& stayed) {
    static Space::Found near;
    Space& space = Space::get();
    space.find_near(trigger.bounds.swept(-trigger.travel()), near, trigger.root);
    // Most of what lies near is still scenery: the tests that need only the proxy come first, the shapes, which lie
    // in it too, among them, and the objects and colliders, elsewhere in memory, are fetched for the few that pass.
    for (const Proxy* other : near) {
        if (other->root == trigger.root) continue;
        const Vec3 travel = trigger.travel() - other->travel();
        if (!trigger.bounds.swept(-travel).touches(other->bounds)) continue;
        const bool found_from_other_side = other->id < trigger.id && other->is_trigger;
        if (found_from_other_side) continue;
        if (!(is_lively(trigger) || is_lively(*other))) continue;

        const Ids ids = std::minmax(trigger.id, other->id);
        const bool touching = gap_between(trigger.shape, other->shape).width <= 0;
        const bool was_inside = std::ranges::binary_search(last_ids, ids);
        std::optional<float> moment;
        if (was_inside) {
            if (!touching) continue;
        } else {
            moment = first_touch(trigger.shape, travel, other->shape);
            // A sweep does not turn, so what it finds at its very start may never have been touched.
            if (!touching && moment.value_or(0) == 0) continue;
        }
        if (!space.may_meet(trigger, *other)) continue;

        Overlap overlap{ids, &trigger, other};
        if (was_inside) {
            overlap.is_heard = hears_stays(trigger) || hears_stays(*other);
            stayed.push_back(overlap);
        } else {
            overlap.moment = moment.value_or(1);
            entered.push_back(overlap);
        }
    }
}

}  // namespace

void send_trigger_events() {
    Space& space = Space::get();
    space.flush();
    const auto found_in = hearing_version();
    Lists lists = std::exchange(kept, {});
    auto& [entered, stayed, left, merged] = lists;
    entered.clear();
    stayed.clear();
    left.clear();
    for (const Proxy* proxy : space.triggers())
        if (!proxy->shape.is_empty()) find_overlaps_of(*proxy, entered, stayed);
    space.end_step();

    std::ranges::sort(stayed, {}, &Overlap::ids);
    std::ranges::sort(entered, {}, &Overlap::ids);
    std::ranges::set_difference(last_overlaps, stayed, std::back_inserter(left), {}, &Overlap::ids, &Overlap::ids);
    merged.clear();
    std::ranges::merge(stayed, entered, std::back_inserter(merged), {}, &Overlap::ids, &Overlap::ids);
    last_overlaps.swap(merged);
    last_ids.clear();
    for (const Overlap& overlap : last_overlaps) last_ids.push_back(overlap.ids);
    std::ranges::stable_sort(entered, {}, &Overlap::moment);

    send(left, &Component::on_trigger_exit);
    send(entered, &Component::on_trigger_enter);
    send_stays(stayed, found_in);
    kept = std::move(lists);
}

void send_collision_events(const std::vector<Collision>& collisions) {
    for (const auto& [a, b] : collisions)
        if (a && b && a->is_running() && b->is_running()) tell_both(*a, &Component::on_collision_enter, *b);
}

}  // namespace holdover::physics
