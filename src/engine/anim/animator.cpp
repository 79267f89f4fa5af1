/*
 * Plays clips by a graph of states. Callers set parameters or ask for a state; each frame, advance
 * enters a waiting request, follows at most one transition and runs the clip of the state it ends
 * in. seen_ holds the parameters as last checked, so that a transition from any state fires on a
 * change and not on a standing value.
 */
#include "engine/anim/animator.h"

#include <fmt/core.h>

#include "engine/anim/clip_set.h"

namespace holdover {

void Animator::describe(Fields& f) {
    Animated::describe(f);
    f("state", first_state_);
    // Only while loading: an animator can be driven before its object is first active.
    if (!f.content() || !clips) return;
    parameters_ = clips->graph.first_values;
    start_over();
}

void Animator::on_enable() {
    show_first_frame();
}

void Animator::on_disable() {
    // Disabling the component alone keeps its state; only an inactive object starts over.
    if (!object().is_active() && clips) start_over();
}

void Animator::start_over() {
    forget_pose();
    // parameters_ is kept, so values that differ from the first ones count as changes at the next
    // advance.
    seen_ = clips->graph.first_values;
    enter({first_state_.empty() ? clips->graph.default_state : state_named(first_state_), 0});
}

void Animator::play(std::string_view state) {
    cross_fade(state, 0);
}

void Animator::cross_fade(std::string_view state, float seconds) {
    const Request request{state_named(state), seconds};
    // Changes made before the request count as seen, or one could fire a transition that overrides
    // it.
    seen_ = parameters_;
    waiting_.reset();
    // A state still running is not restarted, but one that has run out is.
    if (request.state == state_ && !has_run_out()) return;
    if (is_held())
        waiting_ = request;
    else
        enter(request);
}

void Animator::enter(Request request) {
    state_ = request.state;
    waiting_.reset();
    for (const auto& [parameter, value] : current().set_on_entry) parameters_[parameter] = value;
    // The longer blend wins: a request for 0.1 into a state with 0.25 takes 0.25. Transitions pass
    // 0 and so get the state's own.
    begin_clip(current().clip, std::max(request.seconds, current().blend));
}

void Animator::advance(float seconds) {
    if (waiting_ && !is_held()) enter(*waiting_);
    follow_transitions();
    run_clip(seconds, current().speed);
    if (current().progress) parameters_[*current().progress] = clamp01(state_progress());
}

void Animator::follow_transitions() {
    if (seen_ != parameters_) {
        const auto has_changed = [&](const anim::Condition& c) {
            return parameters_[c.parameter] != seen_[c.parameter];
        };
        const auto& transitions = clips->graph.from_any_state;
        const auto fired = std::ranges::find_if(transitions, [&](const anim::Transition& transition) {
            return is_open(transition) && std::ranges::any_of(transition.conditions, has_changed);
        });
        // Updated before entering, so parameters set on entry count as changes in the next frame.
        seen_ = parameters_;
        if (fired != transitions.end()) {
            // A transition into the state already running does nothing, yet still uses up this
            // frame's check.
            if (fired->to != state_ || has_run_out()) enter({fired->to, 0});
            return;
        }
    }
    for (const anim::Transition& transition : current().transitions)
        if (is_open(transition)) return enter({transition.to, 0});
}

bool Animator::is_open(const anim::Transition& transition) const {
    // Progress counts on through loops, so a looping clip passes this from its first full lap on.
    if (transition.at_end && state_progress() < 1) return false;
    return std::ranges::all_of(transition.conditions, [&](const anim::Condition& c) { return c.holds(parameters_); });
}

bool Animator::is_held() const {
    // Clip time runs at the state's speed, so the hold is scaled too: 0.5 at speed 2 ends at clip
    // time 1, after 0.5 seconds of advance.
    return clip_time() < current().hold * current().speed;
}

void Animator::set_int(std::string_view parameter, int value) {
    set_float(parameter, static_cast<float>(value));
}

void Animator::set_bool(std::string_view parameter, bool value) {
    set_float(parameter, value);
}

void Animator::set_float(std::string_view parameter, float value) {
    parameters_[parameter_named(parameter)] = value;
}

int Animator::get_int(std::string_view parameter) const {
    return static_cast<int>(get_float(parameter));
}

bool Animator::get_bool(std::string_view parameter) const {
    return get_float(parameter) != 0;
}

float Animator::get_float(std::string_view parameter) const {
    return parameters_[parameter_named(parameter)];
}

bool Animator::is_in(std::string_view state) const {
    return state_named(state) == state_;
}

const std::string& Animator::state_name() const {
    return current().name;
}

float Animator::state_length() const {
    return clips->clips[current().clip].length / current().speed;
}

float Animator::state_progress() const {
    return clip_time() / clips->clips[current().clip].length;
}

const anim::State& Animator::current() const {
    return clips->graph.states[state_];
}

int Animator::state_named(std::string_view state) const {
    const auto index = clips->graph.find_state(state);
    if (!index) fault(fmt::format("{} has no state \"{}\"", clips->name, state));
    return *index;
}

int Animator::parameter_named(std::string_view parameter) const {
    const auto index = clips->graph.find_parameter(parameter);
    if (!index) fault(fmt::format("{} has no parameter \"{}\"", clips->name, parameter));
    return *index;
}

}  // namespace holdover
