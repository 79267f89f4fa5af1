#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace holdover {

// A state machine that poses the objects below its own. Disabled, it leaves them as they are; when its object is
// activated again it starts over. An unknown state or parameter is a fault.
class Animator : public Component {
public:
    float speed = 1;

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
    float state_length() const;
    // 1 for each time through the clip.
    float state_progress() const;
};

}  // namespace holdover
