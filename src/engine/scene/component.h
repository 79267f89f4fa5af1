#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/fault.h"
#include "engine/core/game_time.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace holdover {

class Collider;

// What every component that hears messages derives from, through Receives. A message passes over an object with none
// at once, without asking each of its components.
class Receiver {
protected:
    ~Receiver() = default;
};

// A behaviour or a part of an object. Its constructor only sets defaults; fields are filled in afterwards.
//
// Life: created when its object is first active (even if the component is disabled), then enabled, then started
// before its first frame. Of the components that become active together, all are created before any is enabled.
// Handlers run in creation order, also at time scale 0; one that faults is abandoned and the game goes on.
class Component : public Entity {
public:
    Object& object() const { return *object_; }
    // The name it is registered under.
    std::string_view type_name() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Between on_enable and on_disable.
    bool is_running() const { return running_; }
    // Removes this component at the end of the frame, or that much game time later.
    void destroy(float delay = 0);

    // Lists the fields that content may set and the handlers it may bind.
    virtual void describe(Fields&) {}

    // Delayed calls run on game time, first in first out on ties, never in the pass that scheduled them, also while
    // the object is inactive, and end with their component.
    template <class T>
    void after(float delay, void (T::*call)()) {
        schedule(static_cast<Call>(call), delay, 0);
    }
    template <class T>
    void every(float first_delay, float period, void (T::*call)()) {
        schedule(static_cast<Call>(call), first_delay, period);
    }
    template <class... T>
    void cancel(void (T::*... calls)()) {
        (unschedule(static_cast<Call>(calls)), ...);
    }
    template <class T>
    bool is_pending(void (T::*call)()) const {
        return is_scheduled(static_cast<Call>(call));
    }
    void cancel_all();

    // Runs the routine at once up to its first wait. It belongs to this component and ends when the object is
    // deactivated; on an inactive object it never starts.
    void start(Routine routine);
    void stop_routines();

    // Wraps a callback that captures `this`, so that calling it after this component is gone does nothing.
    template <class Function>
    auto bound(Function function) {
        return [self = Ref<Component>(this), function](auto... arguments) {
            if (self) self->guarded([&] { function(arguments...); });
        };
    }
    template <class T, class... Arguments>
    auto bound(void (T::*operation)(Arguments...)) {
        return bound([self = static_cast<T*>(this), operation](Arguments... a) { (self->*operation)(a...); });
    }

    // Runs `work` as a handler of this component: a fault is reported against it and goes no further.
    template <class Work>
    void guarded(Work&& work) {
        try {
            work();
        } catch (const std::exception& error) {
            report(error);
        }
    }

    // The handlers. Only the runtime calls them. A per-frame override must not call Component's own version: that is
    // how the runtime learns that a component has none.
    virtual void on_create() {}
    virtual void on_enable() {}
    virtual void on_start() {}
    virtual void on_fixed_step() { idle_phases_ |= FixedStep; }
    virtual void on_frame() { idle_phases_ |= Frame; }
    virtual void after_frame() { idle_phases_ |= AfterFrame; }
    // Immediate-mode drawing (render/gui.h). Runs only in frames that are drawn, so it must change nothing.
    virtual void on_gui() { idle_phases_ |= Gui; }
    virtual void on_disable() {}
    virtual void on_destroy() {}

    // Sent to the objects of both colliders and of their rigid bodies; disabled components hear them too.
    virtual void on_trigger_enter(Collider& /*other*/) {}
    // An override must not call this one: that is how the runtime learns that a component has none.
    virtual void on_trigger_stay(Collider& /*other*/);
    virtual void on_trigger_exit(Collider& /*other*/) {}
    virtual void on_collision_enter(Collider& /*other*/) {}

    // The primary pointer went down over this object's collider; came up anywhere; came up over the same collider.
    virtual void on_press() {}
    virtual void on_release() {}
    virtual void on_click() {}

    // The game went to the background or came back; is about to end.
    virtual void on_app_pause(bool /*paused*/) {}
    virtual void on_app_quit() {}

    // After `watch_moves`: the object's world pose changed. Comes again only once the pose has been read.
    virtual void on_moved() {}

protected:
    void watch_moves();

private:
    friend class Object;
    friend class World;
    friend class Scheduler;

    using Call = void (Component::*)();
    // Also the trigger stays, which come as often.
    enum Phase : std::uint8_t { FixedStep = 1, Frame = 2, AfterFrame = 4, Gui = 8, TriggerStay = 16 };

    void schedule(Call call, float delay, float period);
    void unschedule(Call call);
    bool is_scheduled(Call call) const;
    void report(const std::exception& error) const;

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool running_ = false;
    bool started_ = false;
    bool watches_moves_ = false;
    std::uint8_t idle_phases_ = 0;
};

}  // namespace holdover
