#pragma once

#include "engine/scene/component.h"
#include "game/state/shared_state.h"

namespace holdover {

// The pause panel. Time stands still while its object is active; the HUD handles the taps on its buttons.
class Pausescreen : public Component, public PausescreenState {
public:
    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;

    void toggle_sound();

private:
    void Pauseup();
    void set_sound(bool on);

    ObjectRef Blackbg, Pausebg, Resume, Sound, Home;
    // Highlights for sound just switched on, and off.
    ObjectRef Rolloverobj1, Rolloverobj2;
};

}  // namespace holdover
