#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace holdover {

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

    void describe(Fields& f) override;
    void draw(const render::View& view) override;
};

}  // namespace holdover
