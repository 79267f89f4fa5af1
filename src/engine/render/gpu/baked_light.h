#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/gpu/lighting.h"

namespace holdover::render {

// The two maps drawn once from the scenery: the sun's shadows, and all the light on the ground. Only the latest
// one is of use.
class BakedLight {
public:
    // Covers `area`. `draw_casters` draws the triangles that cast shadows. Changes the GL target.
    BakedLight(const Lighting& lighting, const Bounds& area, const std::function<void()>& draw_casters);
    // Without scenery nothing lies in shadow.
    BakedLight();

    // Binds the maps and tells the stage where they lie.
    void bind(Stage& stage) const;
    // Whether all of the box lies beyond the edge of the shadow map, where everything is in the sun.
    bool beyond_shadows(const Bounds& box) const;
    // Whether the shader would read full sun from the map all over anything within the box, facing any way: it lies
    // beyond the map's edge or nearer the sun than every caster where it falls on the map. Still known once the map
    // is forgotten, from a coarser summary of it.
    bool lights_all_of(const Bounds& box) const;

    enum class Sun { Lit, Shaded, Both };
    // What the shader would read from the map all over a triangle with these corners and corner normals, while the
    // map is kept. Says `Both` where it cannot be sure.
    Sun sun_on(const std::array<Vec3, 3>& corners, const std::array<Vec3, 3>& normals) const;
    void forget_map() { blocks_ = std::vector<DepthSpan>(); }

private:
    // Where on the map the shader may read for anything within a box, facing any way: the least and greatest texel,
    // and the furthest depth.
    struct Footprint {
        Vec2 low, high;
        float farthest;
    };
    Footprint footprint_of(const Bounds& box) const;

    void draw_shadows(Stage stage, const Bounds& area, const std::function<void()>& draw_casters);
    void draw_ground(const Lighting& lighting, const Bounds& area, const std::function<void()>& draw_casters);

    const Texture* shadows_ = nullptr;
    Texture ground_;
    Mat4 to_shadow_{0};
    Vec4 to_ground_;
    float shadow_texel_ = 0;
    // The shadow map in square blocks, rows from the bottom: the range of depths in each.
    struct DepthSpan {
        std::uint16_t nearest, farthest;
    };
    std::vector<DepthSpan> blocks_;
    // The nearest depth in each of the map's larger squares, rows from the bottom.
    std::vector<std::uint16_t> nearest_in_cells_;
};

}  // namespace holdover::render
