#pragma once

#include "engine/scene/component.h"

namespace holdover {

// Anything drawn that has a colour: this is what fades act on.
class Tinted : public Component {
public:
    Color color;
    // Multiplies the colour's alpha and is left alone by fades, so a translucent thing stays so after fading in.
    float opacity = 1;

    void describe(Fields& f) override {
        f("color", color);
        f("opacity", opacity);
    }
};

// Something that cameras draw. Disabling it hides it.
class Renderer : public Tinted {
public:
    // Translucent things are drawn in rising order, and from far to near within one order.
    int order = 0;
};

}  // namespace holdover
