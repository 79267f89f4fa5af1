#pragma once

#include "engine/render/listed.h"
#include "engine/scene/component.h"

namespace holdover {

namespace render {
class View;
}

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
class Renderer : public Tinted, public Listed<Renderer> {
public:
    // Translucent things are drawn in rising order, and from far to near within one order.
    int order = 0;

    void describe(Fields& f) override {
        Tinted::describe(f);
        f("order", order);
    }

    // The colour with `opacity` applied.
    Color tint() const { return {color.r, color.g, color.b, color.a * opacity}; }

    // For the cameras. Solid things are drawn first and hide what lies behind them.
    virtual bool is_solid() const { return false; }
    virtual void draw(const render::View& view) = 0;
};

}  // namespace holdover
