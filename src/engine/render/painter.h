#pragma once

#include <optional>
#include <string_view>

#include "engine/render/sprite.h"
#include "engine/render/text.h"

namespace holdover {

// Flat drawing over the cameras' picture, for canvases. Rectangles are in a local space, y up, that `to_screen` maps
// to pixels from the bottom left. Things are drawn in the order given.
class Painter {
public:
    // One that `prepares` draws nothing, and only has the sprites' pictures rasterised ahead, on other threads, as
    // finely as it would draw them.
    explicit Painter(bool prepares = false) : prepares_(prepares) {}

    // `source` is the part of the sprite to show, 0 to 1 from its bottom left. A null sprite is a plain fill.
    void image(const Mat4& to_screen, Rect rect, Sprite* sprite, Color color, Rect source = {0, 0, 1, 1});
    // Keeps the sprite's borders, `border_scale` local units to each of its pixels.
    void sliced(const Mat4& to_screen, Rect rect, Sprite& sprite, Color color, float border_scale = 1);
    // The share `fill` of the picture, swept clockwise from the top.
    void radial(const Mat4& to_screen, Rect rect, Sprite& sprite, Color color, float fill);
    // Wraps at the rectangle's width and shrinks until it fits.
    void text(const Mat4& to_screen, Rect rect, std::string_view text, const TextStyle& style, Color color);
    // In pixels.
    void set_clip(std::optional<Rect> clip);

private:
    static void prepare(Sprite& sprite, float scale);

    bool prepares_;
};

namespace render {
// What is painted between the cameras and the immediate-mode drawing; the canvases set it.
void set_overlay(void (*paint)(Painter&));
}  // namespace render

}  // namespace holdover
