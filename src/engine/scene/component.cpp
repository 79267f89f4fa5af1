/*
 * Passes a component's requests on to the world, the scheduler and its object, which do the work.
 * What is asked before the component has an object is only noted in its flags.
 */
#include "engine/scene/component.h"

#include <fmt/core.h>

#include "engine/scene/registry.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/world.h"

namespace holdover {

std::string_view Component::type_name() const {
    // `typeid` on the dereferenced pointer gives the derived class, not Component.
    return registry::name_of(typeid(*this));
}

void Component::set_enabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (object_) World::refresh_activity(*this);
}

void Component::destroy(float delay) {
    World::destroy_later(*this, delay);
}

void Component::schedule(Call call, float delay, float period) {
    Scheduler::schedule(*this, call, delay, period);
}

void Component::unschedule(Call call) {
    Scheduler::unschedule(*this, call);
}

bool Component::is_scheduled(Call call) const {
    return Scheduler::is_scheduled(*this, call);
}

void Component::cancel_all() {
    Scheduler::unschedule(*this, nullptr);
}

void Component::start(Routine routine) {
    Scheduler::start(*this, std::move(routine));
}

void Component::stop_routines() {
    Scheduler::stop_routines(*this);
}

void Component::watch_moves() {
    watches_moves_ = true;
    if (object_) object_->watch_moves(*this);
}

void Component::on_trigger_stay(Collider& /*other*/) {
    // Reached only where a class has no override of its own. The bit makes sure that the object's
    // count of listeners drops once for this component, however often the message comes.
    if (idle_phases_ & TriggerStay) return;
    idle_phases_ |= TriggerStay;
    --object_->stay_listeners_;
}

void Component::report(const std::exception& error) const {
    report_fault(fmt::format("{} on {}", type_name(), object_->path()), error.what());
}

}  // namespace holdover
