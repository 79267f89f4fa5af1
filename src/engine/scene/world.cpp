#include "engine/scene/world.h"

#include "engine/core/fetch.h"
#include "engine/scene/scheduler.h"

namespace holdover {
namespace {

template <class T>
struct Doomed {
    Ref<T> target;
    double time;
};

}  // namespace

// In creation order. A component leaves a list when it turns out to have no such handler.
//
// Most of a crowd's listed components sleep, and a pass reads no more of them than their slots: these lie apart from
// the handles, four bytes each, so that a pass over thousands of sleepers streams a quarter of what the handles would
// through the cache, and leaves the rest of the frame's work in it.
struct World::PhaseList {
    std::vector<Ref<Component>> entries;
    // Each entry's slot, at the same place.
    std::vector<std::uint32_t> slots;

    void add(Component& component) {
        entries.emplace_back(&component);
        slots.push_back(component.slot());
    }
    template <class Drop>
    void erase_if(const Drop& drop) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (drop(entries[i])) continue;
            entries[kept] = entries[i];
            slots[kept++] = slots[i];
        }
        entries.resize(kept);
        slots.resize(kept);
    }
};

namespace {

struct State {
    std::vector<Object*> roots;
    std::vector<Ref<Component>> unstarted;
    World::PhaseList fixed_step, frame, after_frame, gui;
    // By slot, whether that component is running and started. Most of the listed ones lie on objects that are switched
    // off, and a pass can pass over them without fetching each from the heap.
    std::vector<bool> awake;
    std::vector<Doomed<Object>> doomed_objects;
    std::vector<Doomed<Component>> doomed_components;
};

// Never destroyed, so that objects a test leaves behind are not torn down after the subsystems they use.
State& state = *new State;

void set_awake(const Component& component, bool awake) {
    if (component.slot() >= state.awake.size()) state.awake.resize(component.slot() + 1);
    state.awake[component.slot()] = awake;
}

template <class T>
std::vector<Ref<T>> take_due(std::vector<Doomed<T>>& doomed) {
    std::vector<Ref<T>> due;
    std::erase_if(doomed, [&](const Doomed<T>& entry) {
        if (entry.target && entry.time > game_time::now()) return false;
        if (entry.target) due.push_back(entry.target);
        return true;
    });
    return due;
}

}  // namespace

struct World::Changes {
    std::vector<Ref<Component>> waking;
    std::vector<Ref<Component>> sleeping;
};

void World::Discard::operator()(Object* object) const {
    delete object;
}

World::Draft World::draft(std::string name) {
    return Draft(new Object(std::move(name)));
}

Object& World::draft_child(Object& parent, std::string name) {
    Object& child = *draft(std::move(name)).release();
    attach(child, &parent);
    return child;
}

Component& World::draft_component(Object& object, std::unique_ptr<Component> component, bool enabled) {
    component->object_ = &object;
    component->enabled_ = enabled;
    if (component->watches_moves_) object.watch_moves(*component);
    object.has_receivers_ |= dynamic_cast<const Receiver*>(component.get()) != nullptr;
    ++object.stay_listeners_;
    ++Object::stay_listeners_gained_;
    return *object.components_.emplace_back(std::move(component));
}

void World::adopt(std::vector<Draft> drafts, Object* parent) {
    Changes changes;
    for (Draft& draft : drafts) {
        Object& object = *draft.release();
        attach(object, parent);
        collect_changes(object, changes);
    }
    apply(changes);
}

const std::vector<Object*>& World::roots() {
    return state.roots;
}

void World::attach(Object& object, Object* parent) {
    ++Object::hierarchy_version_;
    object.parent_ = parent;
    if (parent) {
        (parent->last_child_ ? parent->last_child_->next_sibling_ : parent->first_child_) = &object;
        parent->last_child_ = &object;
        ++parent->child_count_;
    } else {
        state.roots.push_back(&object);
    }
    object.moved();
}

void World::detach(Object& object) {
    ++Object::hierarchy_version_;
    Object* parent = std::exchange(object.parent_, nullptr);
    if (!parent) {
        std::erase(state.roots, &object);
        return;
    }
    Object* before = nullptr;
    for (Object* child = parent->first_child_; child != &object; child = child->next_sibling_) before = child;
    (before ? before->next_sibling_ : parent->first_child_) = object.next_sibling_;
    if (parent->last_child_ == &object) parent->last_child_ = before;
    --parent->child_count_;
    object.next_sibling_ = nullptr;
}

void World::refresh_activity(Object& object) {
    Changes changes;
    collect_changes(object, changes);
    apply(changes);
}

void World::refresh_activity(Component& component) {
    create(component);
    sync_running(component);
}

void World::collect_changes(Object& object, Changes& changes) {
    const bool active = object.active_self_ && (!object.parent_ || object.parent_->active_);
    if (active == object.active_) return;
    object.active_ = active;
    for (const auto& component : object.components_)
        (active ? changes.waking : changes.sleeping).push_back(component.get());
    for (Object* child = object.first_child_; child; child = child->next_sibling_) collect_changes(*child, changes);
}

// Handlers may switch objects again, so each step looks at the switches as they are by then.
void World::apply(const Changes& changes) {
    for (const Ref<Component>& component : changes.sleeping) Scheduler::stop_routines(*component);
    for (const Ref<Component>& component : changes.sleeping) sync_running(*component);
    for (const Ref<Component>& component : changes.waking) create(*component);
    for (const Ref<Component>& component : changes.waking) sync_running(*component);
}

void World::create(Component& component) {
    if (component.created_ || !component.object_->active_) return;
    component.created_ = true;
    set_awake(component, false);
    for (auto* list : {&state.fixed_step, &state.frame, &state.after_frame, &state.gui}) list->add(component);
    component.guarded([&] { component.on_create(); });
}

void World::sync_running(Component& component) {
    const bool should_run = component.created_ && component.enabled_ && component.object_->active_;
    if (should_run == component.running_) return;
    component.running_ = should_run;
    set_awake(component, should_run && component.started_);
    if (should_run && !component.started_) state.unstarted.push_back(&component);
    component.guarded([&] { should_run ? component.on_enable() : component.on_disable(); });
}

void World::run_starts() {
    // A start may wake further components; they are started in the same pass.
    for (std::size_t i = 0; i < state.unstarted.size(); ++i) {
        Component* component = state.unstarted[i].get();
        if (!component || !component->running_ || component->started_) continue;
        component->started_ = true;
        set_awake(*component, true);
        component->guarded([&] { component->on_start(); });
    }
    state.unstarted.clear();
}

// Most of a crowd's listed components sleep. Their switches lie close together, while the generations that tell
// whether a handle still holds lie scattered by slot: only the awake are checked for that.
// A crowd's components do not fit in the cache either: while one runs, the next awake one is fetched.
void World::run_phase(PhaseList& list, Component::Phase phase, void (Component::*handler)()) {
    bool has_dropouts = false;
    std::size_t ahead = 0;
    // A handler may create components, which join the end of the list and wait for their start.
    for (std::size_t i = 0; i < list.slots.size(); ++i) {
        if (!state.awake[list.slots[i]]) continue;
        for (ahead = std::max(ahead, i + 1); ahead < list.slots.size(); ++ahead)
            if (state.awake[list.slots[ahead]]) {
                // Its first lines, which a handler reads first: the table of its handlers and its switches.
                fetch_lines_at(list.entries[ahead].address(), 2);
                break;
            }
        Component* component = list.entries[i].get();
        if (!component) {
            has_dropouts = true;
            continue;
        }
        component->guarded([&] { (component->*handler)(); });
        has_dropouts |= (component->idle_phases_ & phase) != 0;
    }
    // Only one that ran can have shown that it has no handler. One put to sleep since shows it again once it wakes.
    if (has_dropouts)
        list.erase_if([&](const Ref<Component>& entry) {
            return !entry || (state.awake[entry.slot()] && (entry->idle_phases_ & phase));
        });
}

void World::run_fixed_step() {
    run_phase(state.fixed_step, Component::FixedStep, &Component::on_fixed_step);
}

void World::run_frame() {
    run_phase(state.frame, Component::Frame, &Component::on_frame);
}

void World::run_after_frame() {
    run_phase(state.after_frame, Component::AfterFrame, &Component::after_frame);
}

void World::run_gui() {
    run_phase(state.gui, Component::Gui, &Component::on_gui);
}

void World::broadcast(const std::function<void(Component&)>& handler) {
    std::vector<Ref<Component>> all;
    for (Object* root : state.roots)
        for (const Ref<Component>& component : root->get_all_below<Component>()) all.push_back(component);
    for (const Ref<Component>& component : all)
        if (component->running_) component->guarded([&] { handler(*component); });
}

void World::destroy_later(Object& object, float delay) {
    state.doomed_objects.push_back({&object, game_time::now() + delay});
}

void World::destroy_later(Component& component, float delay) {
    state.doomed_components.push_back({&component, game_time::now() + delay});
}

void World::run_destruction() {
    for (const Ref<Component>& component : take_due(state.doomed_components)) {
        if (!component) continue;
        component->enabled_ = false;
        sync_running(*component);
        finish(*component);
        auto& siblings = component->object_->components_;
        const auto place = std::ranges::find(siblings, component.get(), &std::unique_ptr<Component>::get);
        if (!(component->idle_phases_ & Component::TriggerStay)) --component->object_->stay_listeners_;
        const std::unique_ptr<Component> removed = std::move(*place);
        siblings.erase(place);
        if (removed->watches_moves_) component->object_->recount_watchers();
    }
    for (const ObjectRef& object : take_due(state.doomed_objects))
        if (object) destroy_now({object.get()});
}

void World::destroy_scene(bool including_kept) {
    // Handlers of the dying may leave new objects behind.
    for (;;) {
        std::vector<Object*> leaving;
        for (Object* root : state.roots)
            if (including_kept || !root->kept_) leaving.push_back(root);
        if (leaving.empty()) return;
        destroy_now(leaving);
    }
}

// Every handler runs before anything is freed, so the dying can still use each other.
void World::destroy_now(const std::vector<Object*>& objects) {
    const std::vector<ObjectRef> handles(objects.begin(), objects.end());
    Changes changes;
    for (Object* object : objects) {
        object->active_self_ = false;
        collect_changes(*object, changes);
    }
    apply(changes);

    std::vector<Ref<Component>> components;
    for (Object* object : objects)
        for (const Ref<Component>& component : object->get_all_below<Component>(true)) components.push_back(component);
    // One that a neighbour's handler switched on again must still be disabled before it goes.
    for (const Ref<Component>& component : components) {
        component->enabled_ = false;
        sync_running(*component);
    }
    for (const Ref<Component>& component : components) finish(*component);

    for (const ObjectRef& object : handles) {
        if (!object) continue;
        detach(*object);
        delete object.get();
    }
}

void World::finish(Component& component) {
    if (component.created_) component.guarded([&] { component.on_destroy(); });
    Scheduler::stop_routines(component);
}

}  // namespace holdover
