#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"

namespace holdover {

// Has the pictures of the sprites on and below `objects`, active or not, rasterised ahead on other threads, as finely
// as an orthographic `camera` will show them: a heads-up display kept out of sight until play begins would otherwise
// rasterise all of its pictures in the frame that brings it in. It primes again if the screen changes. What it primes
// is held until it is drawn, so it is for what will surely show.
class SpritePrimer : public Component {
public:
    Ref<Camera> camera;
    std::vector<ObjectRef> objects;

    void describe(Fields& f) override;
    void on_gui() override;

private:
    Vec2 primed_for_{0};
};

}  // namespace holdover
