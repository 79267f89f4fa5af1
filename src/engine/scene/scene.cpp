/*
 * Changes the open scene and puts new objects into the world. A load request only fills `arrival`;
 * `advance_loading` then takes it through its stages and, once it is ready, has the old scene
 * destroyed and the new objects adopted. Created objects and template copies go a similar way at
 * once: they are drafted, adjusted while still outside the world, then adopted. Searches walk down
 * from the world's roots.
 */
#include "engine/scene/scene.h"

#include <fmt/core.h>

#include <optional>

#include "engine/audio/output.h"
#include "engine/core/markup.h"
#include "engine/render/screen.h"
#include "engine/scene/arguments.h"
#include "engine/scene/fields.h"
#include "engine/scene/loader.h"
#include "engine/systems.h"
#include "platform/log.h"
#include "platform/memory.h"

namespace holdover {

std::shared_ptr<Template> Template::load(std::string_view name) {
    return std::make_shared<Template>(std::make_shared<const Node>(loader::read("templates", split_arguments(name))));
}

std::string Template::name() const {
    const std::string* own = root_->children[0].find("name");
    return own ? *own : "Object";
}

Quat Template::rotation() const {
    const Node& top = root_->children[0];
    Vec3 euler;
    if (const std::string* own = top.find("rotation"))
        read_field({.text = *own, .name = "rotation", .node = &top}, euler);
    return from_euler(euler);
}

namespace scene {
namespace {

constexpr float kReady = 0.9f;

std::string (*with_arguments)(const std::string&) = nullptr;

// A scene on its way in. In the background it takes one stage a frame, so that the old scene keeps moving.
struct Arrival {
    // The order matters: `advance` adds one to reach the next stage and divides by the value of
    // Ready to get the share of work done.
    enum class Stage { Requested, Reading, Building, Built, Ready };

    std::string name;
    bool at_once = false;
    double requested_at = 0;
    float shortest = 0;
    std::shared_ptr<SceneLoad> report = std::make_shared<SceneLoad>();
    Stage stage = Stage::Requested;
    Node description;
    std::vector<World::Draft> objects;

    // Does the work of the current stage, then steps on; the first call only leaves Requested.
    // Built is held until the shortest time has passed. With `shortest` 4 and one second gone,
    // entering Building gives a work share of 2/4 and a wait share of 1/4; the smaller counts, so
    // progress is 0.9 * 0.25 = 0.225.
    void advance() {
        const float waited = static_cast<float>(game_time::real_now() - requested_at);
        const float share_of_wait = shortest > 0 ? clamp01(waited / shortest) : 1;
        // The added arguments affect only what is read; `name` stays as requested, and that is
        // what becomes the open scene's name.
        if (stage == Stage::Reading)
            description = loader::read("scenes", split_arguments(with_arguments ? with_arguments(name) : name));
        if (stage == Stage::Building) objects = loader::build(std::exchange(description, {}));
        if (stage != Stage::Built || share_of_wait == 1) stage = static_cast<Stage>(static_cast<int>(stage) + 1);
        const float share_of_work = static_cast<float>(stage) / static_cast<float>(Stage::Ready);
        report->progress = kReady * (stage >= Stage::Built ? share_of_wait : std::min(share_of_work, share_of_wait));
    }
};

std::string open_scene;
int opened = 0;
std::vector<std::string> build_order;
// Never destroyed: its objects may hold resources of devices that are gone by then.
std::optional<Arrival>& arrival = *new std::optional<Arrival>;

void switch_to_arrival() {
    // Taken out before anything else runs, so that a load requested by a handler during the change
    // becomes a new arrival and is not wiped by the reset.
    Arrival next = std::move(*arrival);
    arrival.reset();
    audio::close_scene();
    World::destroy_scene(false);
    // The new scene's objects fit themselves to the screen as they are made.
    screen::fit_to_window();
    // Set before the adoption, whose handlers may ask for the scene's name or count.
    open_scene = next.name;
    ++opened;
    log::info("Scene {}", open_scene);
    next.report->done = true;
    World::adopt(std::move(next.objects), nullptr);
    // Only after the adoption, when assets that the new scene shares with the old one are in use
    // again.
    assets::release_unused();
    audio::forget_unheard_clips();
    audio::lift_fade();
    memory::release_freed();
}

ObjectRef adopt_copy(const Asset<Template>& source, ObjectRef parent, const std::function<void(Object&)>& place) {
    std::vector<World::Draft> drafts = loader::build(source->root());
    const ObjectRef copy = drafts[0].get();
    copy->name += "(Clone)";
    // Name and pose are set before the adoption, so the handlers that it runs already see them.
    place(*copy);
    World::adopt(std::move(drafts), parent.get());
    return copy;
}

template <class Matches>
std::vector<ObjectRef> find_active(Matches matches) {
    std::vector<ObjectRef> found;
    // Walks the live hierarchy, so `matches` must not change it.
    for (Object* root : World::roots())
        root->walk([&](Object& object) {
            if (object.is_active() && matches(object)) found.push_back(object);
        });
    return found;
}

// As the first that find_active would find, but without walking on past it.
template <class Matches>
ObjectRef first_active(const Matches& matches) {
    for (Object* root : World::roots())
        if (Object* found = root->first_below([&](Object& object) { return object.is_active() && matches(object); }))
            return found;
    return {};
}

}  // namespace

const std::string& name() {
    return open_scene;
}

int opened_count() {
    return opened;
}

bool exists(std::string_view name) {
    return assets::exists(fmt::format("scenes/{}.xml", name));
}

void load(std::string_view name) {
    // Replaces whatever is pending, a background load included. With `shortest` left at 0 the wait
    // counts as over, so the loop in `advance_loading` never lingers at Built.
    arrival = Arrival{.name = std::string(name), .at_once = true};
}

std::shared_ptr<const SceneLoad> load_in_background(std::string_view name, float shortest) {
    // Asking again for the pending scene returns the same report and keeps its progress and its
    // first `shortest`.
    if (!arrival || arrival->name != name)
        arrival = Arrival{.name = std::string(name), .requested_at = game_time::real_now(), .shortest = shortest};
    return arrival->report;
}

void advance_loading() {
    if (!arrival) return;
    // Reading and building happen in here, before anything of the old scene is touched, so a
    // failure leaves that scene open. The change itself lies outside the try.
    try {
        if (arrival->stage != Arrival::Stage::Ready) {
            // An immediate load runs through all stages in this one call and goes on to the
            // change. A background load without a shortest time needs four calls to become ready
            // and changes on the fifth.
            do arrival->advance();
            while (arrival->at_once && arrival->stage != Arrival::Stage::Ready);
            // A finished background load is shown as such for one frame.
            if (!arrival->at_once) return;
        }
    } catch (const std::exception& error) {
        report_fault("scene " + arrival->name, error.what());
        arrival->report->failed = true;
        return arrival.reset();
    }
    switch_to_arrival();
}

void set_arguments(std::string (*add_to_name)(const std::string&)) {
    with_arguments = add_to_name;
}

void set_build_order(std::vector<std::string> names) {
    build_order = std::move(names);
}

const std::string& name_at(int build_index) {
    // An index outside the list, negative ones included, throws std::out_of_range.
    return build_order.at(build_index);
}

int build_index() {
    // A name listed twice gives its first place.
    const auto found = std::ranges::find(build_order, open_scene);
    return found == build_order.end() ? -1 : static_cast<int>(found - build_order.begin());
}

ObjectRef create(std::string name, ObjectRef parent) {
    std::vector<World::Draft> drafts;
    const ObjectRef object = drafts.emplace_back(World::draft(std::move(name))).get();
    if (parent) object->layer = parent->layer;
    World::adopt(std::move(drafts), parent.get());
    return object;
}

ObjectRef instantiate(const Asset<Template>& source, Vec3 position, Quat rotation) {
    // Without a parent the local pose is also the world pose.
    return adopt_copy(source, {}, [&](Object& copy) { copy.set_local_pose(position, rotation); });
}

ObjectRef instantiate(const Asset<Template>& source, ObjectRef parent) {
    return adopt_copy(source, parent, [](Object&) {});
}

std::vector<ObjectRef> roots() {
    // A copy, so callers may add or destroy roots while going through it.
    return {World::roots().begin(), World::roots().end()};
}

ObjectRef find(std::string_view name) {
    return first_active([&](const Object& object) { return object.name == name; });
}

ObjectRef find_tagged(std::string_view tag) {
    return first_active([&](const Object& object) { return object.tag == tag; });
}

std::vector<ObjectRef> find_all_tagged(std::string_view tag) {
    return find_active([&](const Object& object) { return object.tag == tag; });
}

std::vector<ObjectRef> find_all_named(std::string_view name) {
    std::vector<ObjectRef> found;
    for (const ObjectRef& root : roots())
        root->walk([&](Object& object) {
            if (object.name == name) found.push_back(object);
        });
    return found;
}

}  // namespace scene
}  // namespace holdover
