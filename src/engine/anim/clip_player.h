#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/anim/animated.h"

namespace holdover {

// Plays one named clip at a time on the objects below its own. An unknown clip is a fault.
class ClipPlayer : public Animated {
public:
    // A clip that is already playing goes on.
    void play(std::string_view clip);
    void restart(std::string_view clip);
    void cross_fade(std::string_view clip, float seconds = 0.3f);
    // Returns to the rest pose.
    void stop();
    void set_speed(std::string_view clip, float clip_speed);
    bool is_playing(std::string_view clip) const;

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;

private:
    void advance(float seconds) override;

    // Played whenever it is enabled.
    std::string opening_clip_;
    std::map<int, float> speeds_;
    // The objects already stand as the clip left them.
    bool settled_ = true;
};

}  // namespace holdover
