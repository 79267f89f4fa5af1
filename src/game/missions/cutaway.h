#pragma once

#include "engine/scene/component.h"

namespace holdover {

// Takes the picture and the controls away from the player, whichever view is up, and shows `camera` instead.
void cut_to(Object& camera);
// The camera of the latest cut; one that hands the picture back after a while does so only if no other has come since.
ObjectRef latest_cut();

// Frames its subject when it is cut to, coming closer if scenery is in the way.
class CutawayCamera : public Component {
public:
    void describe(Fields& f) override;
    void on_enable() override;
    void after_frame() override;

private:
    ObjectRef subject_;
    // Keeps turning after the subject.
    bool follows_ = false;
};

}  // namespace holdover
