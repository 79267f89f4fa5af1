/*
 * Builds ribbons and ground shadows as flat, coloured geometry, worked out anew in every draw from
 * the object's current placement and the view. Both pack their tint into vertex colours and hand
 * quads or triangles to the flat drawing calls. Light draws nothing here and only lists its
 * settings.
 */
#include "engine/render/effects.h"

#include "engine/render/gpu/flat.h"
#include "engine/render/gpu/view.h"

namespace holdover {

namespace flat = render::flat;

void LineRenderer::describe(Fields& f) {
    Renderer::describe(f);
    f("points", points);
    f("world_space", world_space);
    f("start_width", start_width);
    f("end_width", end_width);
    f("sprite", sprite);
    f("tiles", tiles);
    f("texture_offset", texture_offset);
    f("additive", additive);
}

void LineRenderer::draw(const render::View& view) {
    std::vector<Vec3> path;
    float total = 0;
    for (const Vec3& point : points) {
        const Vec3 at = world_space ? point : object().point_to_world(point);
        if (!path.empty()) total += distance(path.back(), at);
        path.push_back(at);
    }
    // Fewer than two points, or points that all coincide, have no length to divide by below.
    if (total <= 0) return;

    const flat::Brush brush = flat::tiled_brush_for(sprite.get());
    const render::Bytes4 ink = flat::pack(tint(), additive);
    flat::Vertex last_left, last_right;
    float share = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // An inner point takes its direction from the neighbours on both sides, so the two
        // segments that meet there share one edge; the ends use themselves as the missing
        // neighbour.
        const Vec3 before = path[i > 0 ? i - 1 : 0], after = path[std::min(i + 1, path.size() - 1)];
        // Points at 0, 1 and 4 along the line get shares 0, 0.25 and 1. Widths from 0.1 to 0.3
        // then give 0.15 at the middle one, and 4 tiles put it at 1 across the sprite.
        share += distance(before, path[i]) / total;
        const Vec3 sight = view.orthographic ? view.forward : path[i] - view.eye;
        const Vec3 side = unit(cross(sight, after - before)) * (lerp(start_width, end_width, share) / 2);
        const Vec2 map{share * tiles + texture_offset.x, -texture_offset.y};
        const flat::Vertex left{path[i] + side, {map, 0, 0}, ink}, right{path[i] - side, {map.x, map.y + 1, 0, 0}, ink};
        if (i > 0) flat::quad(brush, last_left, left, right, last_right);
        last_left = left;
        last_right = right;
    }
}

void Light::describe(Fields& f) {
    f("color", color);
    f("intensity", intensity);
    f("range", range);
}

BlobShadow::BlobShadow() {
    color = {0.02f, 0.03f, 0.07f, 1};
    opacity = 0.5f;
    // Under every other translucent thing.
    order = -100;
}

void BlobShadow::describe(Fields& f) {
    Renderer::describe(f);
    f("radius", radius);
    f("drop", drop);
}

void BlobShadow::draw(const render::View& view) {
    constexpr int kSides = 12;
    constexpr float kLift = 0.04f;
    // The spot fades out across its radius: from the core to the rim, both as shares of it.
    constexpr float kCore = 0.45f, kRim = 1.25f;
    const Vec3 centre = object().position() + kUp * (kLift - drop);
    // Only the x scale sizes the spot, and a mirrored object's negative scale still gives a
    // positive reach.
    const float reach = radius * std::abs(object().world_scale().x);
    if (!view.sees({centre - reach * kRim, centre + reach * kRim})) return;

    const render::Bytes4 dark = flat::pack(tint()), clear{};
    const auto around = [&](int side, float share, render::Bytes4 ink) {
        // Side 12 wraps to side 0, so the last wedge ends on exactly the vertices where the first
        // began.
        const float angle = 2 * kPi * (side % kSides) / kSides;
        return flat::Vertex{centre + Vec3(std::cos(angle), 0, std::sin(angle)) * (reach * share), {}, ink};
    };
    for (int side = 0; side < kSides; ++side) {
        const flat::Vertex first = around(side, kCore, dark), second = around(side + 1, kCore, dark);
        flat::triangle({}, {centre, {}, dark}, first, second);
        // The ring blends from dark to clear. With a reach of 1 the spot is full out to 0.45 and
        // gone at 1.25.
        flat::quad({}, first, second, around(side + 1, kRim, clear), around(side, kRim, clear));
    }
}

}  // namespace holdover
