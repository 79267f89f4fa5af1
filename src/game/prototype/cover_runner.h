#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace holdover {

class Animator;

// The prototype's hero: runs along a row of covers, stands up and fires. It sits on the animated model, whose parent
// is what moves. The camera rig must start first.
class AnimControlScript : public Component {
public:
    static inline Ref<AnimControlScript> obj;

    void describe(Fields& f) override;
    void on_start() override;
    void on_frame() override;

    // To the neighbour on the "right" or "left" within the current wave; failing that, to the location chosen last.
    void startRun(const std::string& dir);
    void StandAndAim();
    void HideDown();
    // Only from the aiming pose.
    void FireOnce();
    bool isStand() const;
    float StandCount() const;

private:
    void LoopAnimChecks();
    void LoopRunChecks();
    void CamFollowChar();
    void arrive();
    void hand_over_limits();
    int location_count() const;

    // The hero's and the rig's pose at each location, and how many consecutive locations make each wave.
    std::vector<ObjectRef> CharLocs, CamLocs;
    std::vector<int> waves;
    // From 1.
    int current_wave = 1;

    Ref<Animator> anim;
    ObjectRef camcontroller, main_char, targett, targett_cam;
    bool runstarted = false;
    int nxt_index = 0, c_index = 0;
    Vec3 direction;
};

}  // namespace holdover
