#pragma once

#include "engine/render/gpu/gl.h"

namespace holdover {
class Sprite;
}

// The stream of unlit triangles behind sprites, text, particles and lines. Neighbours that share a brush share a draw.
namespace holdover::render::flat {

struct Brush {
    enum class Kind { Fill, Picture, Glyphs };

    Kind kind = Kind::Fill;
    const Texture* texture = nullptr;
    bool operator==(const Brush&) const = default;
};

// A fill if there is no sprite. `scale` is screen pixels to each of the sprite's design pixels.
Brush brush_for(Sprite* sprite, float scale);
// Serves at every distance, and repeats.
Brush tiled_brush_for(Sprite* sprite);

struct Vertex {
    Vec3 position;
    // From the texture's top left. For glyphs, z and w turn the distance field into coverage: factor and offset.
    Vec4 map;
    Bytes4 color;
};

// Premultiplied; an additive colour hides nothing.
Bytes4 pack(Color color, bool additive = false);

// Sets the space of the vertices that follow.
void begin(const Mat4& to_clip);
void triangle(Brush brush, const Vertex& a, const Vertex& b, const Vertex& c);
void quad(Brush brush, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
// Draws what has gathered; due before any other drawing or change of state.
void flush();

// An xy plane to draw on.
struct Sheet {
    Mat4 transform;
    // Screen pixels to one unit of the space that `transform` leads to.
    float pixels_per_unit = 1;

    Vec3 at(Vec2 point) const { return Vec3(transform * Vec4(point, 0, 1)); }
    // Screen pixels to one of its own units, along x and y.
    Vec2 pixel_scale() const { return Vec2(length(transform[0]), length(transform[1])) * pixels_per_unit; }
};

// The scale, in screen pixels to each design pixel, that `image` picks the sprite's texture for.
float fineness(const Sheet& sheet, Rect rect, Sprite& sprite, Rect source = {0, 0, 1, 1});

// The scale that `sliced` picks the sprite's texture for; 0 if it draws nothing.
float sliced_fineness(const Sheet& sheet, Rect rect, Sprite& sprite, float border_scale);

// `source` runs 0 to 1 from the texture's bottom left.
void rectangle(const Sheet& sheet, Rect rect, Brush brush, Bytes4 color, Rect source, Vec2 glyph_edge = {});
void image(const Sheet& sheet, Rect rect, Sprite* sprite, Bytes4 color, Rect source = {0, 0, 1, 1});
void sliced(const Sheet& sheet, Rect rect, Sprite& sprite, Bytes4 color, float border_scale);

}  // namespace holdover::render::flat
