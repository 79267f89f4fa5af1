/*
 * Gives each agent a walker that does its moving, and advances the walkers of enabled agents
 * together in `update`. Enabling files a walker into a shared crowd and disabling takes it out.
 * `find_path` asks the same mesh directly, with no agent involved.
 */
#include "engine/nav/nav_agent.h"

#include "engine/core/fetch.h"
#include "engine/nav/walker.h"
#include "engine/scene/registry.h"
#include "engine/systems.h"

namespace holdover {
namespace {

// The running agents. Never destroyed: they may outlive any other static.
nav::Walker::Crowd& crowd() {
    static auto& walkers = *new nav::Walker::Crowd;
    return walkers;
}

}  // namespace

NavAgent::NavAgent() : walker_(std::make_unique<nav::Walker>(*this)) {}

NavAgent::~NavAgent() {
    std::erase(crowd(), walker_.get());
}

void NavAgent::set_destination(Vec3 point) {
    // Only marks the route as outdated; the walker plans it during an update.
    walker_->head_for(point);
}

Vec3 NavAgent::destination() const {
    return walker_->destination();
}

void NavAgent::stop() {
    // The pace drops to 0 at once, without braking, so a resumed agent speeds up from rest.
    walker_->set_stopped(true);
}

void NavAgent::resume() {
    walker_->set_stopped(false);
}

Vec3 NavAgent::velocity() const {
    return walker_->velocity();
}

void NavAgent::describe(Fields& f) {
    f("speed", speed);
    f("acceleration", acceleration);
    f("turn_speed", turn_speed);
    f("stopping_distance", stopping_distance);
    f("radius", radius);
    f("base_offset", base_offset);
}

void NavAgent::on_enable() {
    crowd().push_back(walker_.get());
}

void NavAgent::on_disable() {
    std::erase(crowd(), walker_.get());
    // With its last position forgotten, a walker enabled again is located afresh, then plans anew
    // if still under way.
    walker_->leave_mesh();
}

namespace nav {

std::optional<std::vector<Vec3>> find_path(Vec3 from, Vec3 to) {
    Mesh& mesh = Mesh::get();
    // Must come before `locate`, as a change of scenery spoils spots.
    mesh.refresh();
    const auto start = mesh.locate(from);
    if (!start) return {};
    const Route route = mesh.route(*start, to);
    // An incomplete route ends short of `to`, so its corners are withheld.
    if (!route.complete) return {};
    return route.corners;
}

void register_components() {
    registry::add<NavAgent>("NavAgent");
}

void update() {
    static auto& neighbours = *new Neighbours;
    if (crowd().empty()) return;
    Mesh::get().refresh();
    neighbours.file(crowd());
    // Each walker is fetched a few walkers before it is needed, as it tells where its agent lies, and the agent where
    // its object does.
    constexpr std::size_t kMostLines = 4;
    const auto ahead = [&](std::size_t place) { return place < crowd().size() ? crowd()[place] : nullptr; };
    for (std::size_t place = 0; place < crowd().size(); ++place) {
        // Walker 3 is fetched at place 0, its agent at place 1 and its object at place 2, each
        // through the one before.
        if (const Walker* later = ahead(place + 3)) fetch_early(*later, kMostLines);
        if (const Walker* later = ahead(place + 2)) fetch_early(later->agent(), kMostLines);
        if (const Walker* later = ahead(place + 1)) fetch_early(later->agent().object(), kMostLines);
        Walker& walker = *crowd()[place];
        walker.agent().guarded([&] { walker.update(game_time::delta(), neighbours); });
        // Walkers later in the crowd then see where this one stands now, not where it began the
        // frame.
        neighbours.refile(place);
    }
}

}  // namespace nav
}  // namespace holdover
