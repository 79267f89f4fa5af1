#pragma once

#include "engine/scene/component.h"

namespace holdover {

class Animator;

// Keeps a figure's feet on the ground while code raises and lowers the animator's object above it, so that the clips
// alone decide how it crouches. It lets go when the animator stops.
class Footing : public Component {
public:
    void on_create() override;
    void after_frame() override;

private:
    Ref<Animator> animator_;
    // Its own local height plus its parent's.
    float ground_ = 0;
};

}  // namespace holdover
