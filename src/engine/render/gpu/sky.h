#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/render/environment.h"
#include "engine/render/gpu/gl.h"
#include "engine/render/gpu/view.h"

namespace holdover::render {

// Gradient, stars, sun and clouds, all as coloured triangles at an endless distance.
class Sky {
public:
    // Fills whatever no solid thing has covered. Below the horizon the sky is all fog, so where the picture was
    // cleared to that, only the upper half is drawn.
    void draw(const View& view, bool cleared_to_fog);
    // What the sky shows below the horizon, rounded to bytes as the dome's colours are, so that a picture cleared to it
    // is the same to the byte as one with the dome's lower half drawn.
    static Color fog(const Atmosphere& air);

    // A part of the sky that is left out as a whole where the view does not reach it: its run of indices, and a cone
    // round the directions of its corners, in which all of its triangles lie.
    struct Patch {
        int first = 0, count = 0;
        Vec3 axis{0, 1, 0};
        // The sine of the cone's half angle, or more than 1 where it is wider than half the sky.
        float reach = 2;
    };

private:
    void build(const Atmosphere& air);
    // Neighbouring patches that show go in one draw.
    void draw_showing(const View& view, std::span<const Patch> patches) const;

    std::optional<Atmosphere> built_for_;
    Buffer vertices_, indices_;
    VertexArray layout_;
    // The dome's patches come first, those below the horizon before those above it; the rest are blended over it.
    std::vector<Patch> patches_;
    std::size_t below_horizon_patches_ = 0, dome_patches_ = 0;
};

}  // namespace holdover::render
