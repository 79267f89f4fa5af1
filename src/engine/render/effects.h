#pragma once

#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace holdover {

// A camera-facing ribbon through its points.
class LineRenderer : public Renderer {
public:
    std::vector<Vec3> points;
    bool world_space = true;
    float start_width = 0.05f;
    float end_width = 0.05f;
    Asset<Sprite> sprite;
    // How often the sprite repeats along the line, and how far it is shifted.
    float tiles = 1;
    Vec2 texture_offset;
    bool additive = false;

    void describe(Fields& f) override;
    void draw(const render::View& view) override;
};

// A flash or a lamp: lights what is near it and casts no shadow. On a static object it is baked into the
// scenery, however many there are; of the others only the few nearest the camera count.
class Light : public Component, public Listed<Light> {
public:
    Color color;
    float intensity = 1;
    float range = 6;

    void describe(Fields& f) override;
};

// A soft dark spot on the ground below something that moves.
class BlobShadow : public Renderer {
public:
    BlobShadow();

    float radius = 0.5f;
    // The spot lies this far below the object, and stays level.
    float drop = 0;

    void describe(Fields& f) override;
    void draw(const render::View& view) override;
};

}  // namespace holdover
