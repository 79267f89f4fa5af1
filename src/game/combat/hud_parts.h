#pragma once

#include "engine/scene/component.h"

namespace holdover {

// Shrinks a HUD button while a finger is on it, also while the game is paused.
class HudButton : public Component {
public:
    void on_create() override { rest_scale_ = object().local_scale(); }
    void on_frame() override;
    void on_disable() override;

    // For each frame that the finger stays.
    void press() { depth_ = 1; }

private:
    Vec3 rest_scale_{1};
    float depth_ = 0;
};

// A cut behind the dimmer is made this long after it is switched on, when the screen is at its darkest.
inline constexpr float kDimSeconds = 0.5f;

// Hides a cut: each time its object is activated, it darkens the screen, clears it again and switches itself off.
class ScreenDip : public Component {
public:
    void on_enable() override;
    // For a cut made in this very frame: the screen goes dark at once and clears as a dip would.
    void from_dark();

private:
    void clear_after(float delay);
};

// Switches the dimmer on for a cut that is made in the same frame, which it could no longer hide by darkening.
void dim_from_dark(Object& dimmer);

}  // namespace holdover
