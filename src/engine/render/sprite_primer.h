#pragma once

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"

namespace holdover {

// Has the pictures of the sprites below its object painted ahead, on other threads, as finely as an orthographic
// `camera` will show them: a heads-up display kept out of sight until play begins would otherwise paint all of its
// pictures in the frame that brings it in. Inactive objects are passed over. It primes again if the screen changes.
class SpritePrimer : public Component {
public:
    Ref<Camera> camera;

    void describe(Fields& f) override;
    void on_gui() override;

private:
    Vec2 primed_for_{0};
};

}  // namespace holdover
