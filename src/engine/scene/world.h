#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace holdover {

// Owns every object and runs the components' handlers. For the engine's own use; the game goes through scene.h.
class World {
public:
    // Owns an object that is not part of the scene yet.
    struct Discard {
        void operator()(Object* object) const;
    };
    using Draft = std::unique_ptr<Object, Discard>;

    // Drafts get children and components without any handler running, until they are adopted.
    static Draft draft(std::string name);
    static Object& draft_child(Object& parent, std::string name);
    static void draft_switches(Object& object, bool active) { object.active_self_ = active; }
    static Component& draft_component(Object& object, std::unique_ptr<Component> component, bool enabled);
    // Puts drafts into the scene, at the top or under `parent`, and wakes them together.
    static void adopt(std::vector<Draft> drafts, Object* parent);

    static const std::vector<Object*>& roots();
    static void attach(Object& object, Object* parent);
    static void detach(Object& object);

    // Brings the object and all below it in line with their switches, running handlers on the way.
    static void refresh_activity(Object& object);
    static void refresh_activity(Component& component);

    static void run_starts();
    static void run_fixed_step();
    static void run_frame();
    static void run_after_frame();
    static void run_gui();
    // Calls `handler` on every running component.
    static void broadcast(const std::function<void(Component&)>& handler);

    static void destroy_later(Object& object, float delay);
    static void destroy_later(Component& component, float delay);
    static void run_destruction();
    static void destroy_scene(bool including_kept);

    // The components that one phase runs.
    struct PhaseList;

private:
    struct Changes;
    static void collect_changes(Object& object, Changes& changes);
    static void apply(const Changes& changes);
    static void create(Component& component);
    static void sync_running(Component& component);
    static void run_phase(PhaseList& list, Component::Phase phase, void (Component::*handler)());
    static void destroy_now(const std::vector<Object*>& objects);
    static void finish(Component& component);
};

}  // namespace holdover
