#pragma once

#include <optional>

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
    // What the sky shows below the horizon.
    static Color fog(const Atmosphere& air);

private:
    void build(const Atmosphere& air);

    std::optional<Atmosphere> built_for_;
    Buffer vertices_, indices_;
    VertexArray layout_;
    // The dome's indices come first; the rest is blended over it.
    int dome_count_ = 0;
    int below_horizon_count_ = 0;
    int total_count_ = 0;
};

}  // namespace holdover::render
