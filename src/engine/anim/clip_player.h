#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace holdover {

// Plays one named clip at a time on the objects below its own. An unknown clip is a fault.
class ClipPlayer : public Component {
public:
    // A clip that is already playing goes on.
    void play(std::string_view clip);
    void restart(std::string_view clip);
    void cross_fade(std::string_view clip, float seconds = 0.3f);
    void stop();
    void set_speed(std::string_view clip, float speed);
    bool is_playing(std::string_view clip) const;
};

}  // namespace holdover
