#pragma once

#include <vector>

#include "engine/render/environment.h"
#include "engine/render/gpu/gl.h"
#include "engine/render/gpu/view.h"

namespace holdover::render {

struct PointLight {
    Vec3 position;
    float range;
    // Linear.
    Vec3 color;

    // Its light at a point, for a surface with that normal; a zero normal stands for any.
    Vec3 light_at(Vec3 point, Vec3 normal) const;
    bool operator==(const PointLight&) const = default;
};

// The light of one frame.
class Lighting {
public:
    // Gathers it from the running components.
    Lighting();

    Atmosphere air;
    // The lights on static objects, and the others.
    std::vector<PointLight> lamps, flashes;

    // All the lamps' light, packed for the shaders.
    Vec3 lamp_light(Vec3 point, Vec3 normal = {}) const;
    // What white smoke looks like.
    Vec3 daylight() const;
};

// What the mesh shaders know of a view; the layout is that of their block `Stage`.
struct Stage {
    static constexpr int kFlashes = 4;

    explicit Stage(const Atmosphere& air);
    void look_through(const View& view);
    // Puts it in force for the draws that follow.
    void apply() const;

    Mat4 to_clip{1};
    Mat4 to_shadow{1};
    // From the world's xz to the ground map: scale, then offset.
    Vec4 to_ground;
    // w is how many flashes there are.
    Vec4 eye;
    // w is the width of a shadow texel.
    Vec4 towards_sun;
    Vec4 sun_light, sky_light, ground_light;
    Vec4 fog_color;
    // Fog's start and the inverse of its length, the ground's level, and the contact darkening.
    Vec4 air;
    // Position and inverse squared range; colour.
    Vec4 flash_place[kFlashes], flash_color[kFlashes];
};

}  // namespace holdover::render
