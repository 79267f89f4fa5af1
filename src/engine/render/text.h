#pragma once

#include <string>

#include "engine/render/renderer.h"

namespace holdover {

// How a piece of text is set. Sizes are in the units of whatever draws it.
struct TextStyle {
    enum class Font { Heading, Body, Bold };
    enum class Align { Left, Centre, Right };
    enum class Vertical { Top, Middle, Bottom };

    Font font = Font::Heading;
    // The height of a line.
    float size = 1;
    Align align = Align::Centre;
    Vertical vertical = Vertical::Middle;
    // Extra space between letters, as a share of `size`.
    float tracking = 0;
    // A dark edge that keeps it readable over the world.
    bool shadow = false;

    void describe(Fields& f);
};

// Unlit text in its object's xy plane, readable when looking along +z, sharp at any size.
class TextMesh : public Renderer {
public:
    std::string text;
    TextStyle style;
    // Lines wrap at `box.x`, and the text shrinks until it fits `box.y`; zero means no limit.
    Vec2 box;

    void describe(Fields& f) override;
    void draw(const render::View& view) override;
};

}  // namespace holdover
