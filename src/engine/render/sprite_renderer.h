#pragma once

#include <optional>

#include "engine/render/gpu/view.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace holdover {

namespace render::flat {
struct Sheet;
}

// A flat, unlit picture in its object's xy plane, readable when looking along +z.
class SpriteRenderer : public Renderer {
public:
    Asset<Sprite> sprite;
    // In units; zero means the sprite's own size. A nine-slice keeps its borders, scaled by `border_scale`.
    Vec2 size;
    float border_scale = 1;
    // The point of the picture that lies on the object; (0, 0) is bottom left.
    Vec2 pivot{0.5f};
    bool additive = false;
    // Turns to face each camera.
    bool billboard = false;
    // Fills its plane round the picture, `surround_reach` beyond its sides across and up, so that a sprite with a
    // hole in it can cover the screen but for the hole.
    Color surround{0, 0, 0, 0};
    Vec2 surround_reach;

    void describe(Fields& f) override;
    void draw(const render::View& view) override;
    // Where it and an opaque surround hide everything behind them: the part of `view`'s picture, a window, outside
    // which they do. None if they hide less than all of the rest of the picture.
    std::optional<render::Window> hides_all_but(const render::View& view);
    // Starts painting, on another thread, the picture that drawing it at `pixels_per_unit` screen pixels to each unit
    // will need; for an orthographic view, in which that is the same everywhere.
    void prepare(float pixels_per_unit);

private:
    // The picture's place in its object's plane.
    Rect place() const;
    // Its object's plane as `view` shows it, turned to face the view if it is a billboard.
    render::flat::Sheet sheet_in(const render::View& view) const;
    // How far the surround reaches beyond the sides of the picture at `rect`, with the signs of its width and height;
    // none without a surround.
    Vec2 surround_margin(Rect rect) const;
    // Units to each of the sprite's design pixels of border.
    float border_units() const { return border_scale / Sprite::kPixelsPerUnit; }
};

}  // namespace holdover
