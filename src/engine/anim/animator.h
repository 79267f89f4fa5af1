#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animated.h"

namespace holdover {

namespace anim {
struct State;
struct Transition;
}  // namespace anim

// A state machine that poses the objects below its own. Disabled, it leaves them as they are; when its object is
// activated again it starts over. An unknown state or parameter is a fault.
class Animator : public Animated {
public:
    // Asking for the state that is already playing or being faded to changes nothing, unless it has run out.
    void play(std::string_view state);
    void cross_fade(std::string_view state, float seconds = 0);

    void set_int(std::string_view parameter, int value);
    void set_bool(std::string_view parameter, bool value);
    void set_float(std::string_view parameter, float value);
    int get_int(std::string_view parameter) const;
    bool get_bool(std::string_view parameter) const;
    float get_float(std::string_view parameter) const;

    // The current state is the one being faded to, if any. "Base Layer.Run" names it as well as "Run".
    bool is_in(std::string_view state) const;
    const std::string& state_name() const;
    float state_length() const;
    // 1 for each time through the clip.
    float state_progress() const;

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;

private:
    struct Request {
        int state = 0;
        float seconds = 0;
    };

    void advance(float seconds) override;
    void start_over();
    void enter(Request request);
    void follow_transitions();
    bool is_open(const anim::Transition& transition) const;
    bool is_held() const;
    const anim::State& current() const;
    int state_named(std::string_view state) const;
    int parameter_named(std::string_view parameter) const;

    // Replaces the graph's default state.
    std::string first_state_;
    int state_ = 0;
    std::optional<Request> waiting_;
    std::vector<float> parameters_;
    // The parameters as the transitions from any state last saw them.
    std::vector<float> seen_;
};

}  // namespace holdover
