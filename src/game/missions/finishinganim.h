#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace holdover {

// The cut-scene that ends some levels, and wins them after `Duration`. At most one to a level.
class Finishinganim : public Component {
public:
    static inline Ref<Finishinganim> Mee;

    // Holds the camera.
    ObjectRef Objecttoshow;
    float Duration = 3;
    // An index into `Sets`; it also chooses the camera's choreography. Set 1 follows the level's last kill.
    int Settoshow = 1;
    bool Isshown = false;
    // Each has an animated child "Player".
    std::vector<ObjectRef> Sets;

    void describe(Fields& f) override;
    void on_start() override;

    void Showfinalanim();
    // Takes the cut-scene off the screen and withdraws its win.
    void break_off();

private:
    void Showcomplete();
};

}  // namespace holdover
