#pragma once

#include <optional>

#include "engine/render/listed.h"
#include "engine/scene/component.h"

namespace holdover {

// The light, sky and air of a place. The defaults are a clear afternoon.
struct Atmosphere {
    // Where the sun stands: degrees above the horizon, and round from +z towards +x.
    float sun_elevation = 42;
    float sun_bearing = 235;
    Color sun_color{1, 0.9f, 0.74f};
    float sun_intensity = 1.2f;
    // The light in the shade, from above and from below.
    Color sky_light{0.54f, 0.62f, 0.76f};
    Color ground_light{0.46f, 0.42f, 0.38f};

    Color zenith{0.25f, 0.49f, 0.8f};
    Color horizon{0.79f, 0.86f, 0.9f};
    // The halo's strength, and the disc's radius in degrees.
    float sun_glow = 0.6f;
    float sun_size = 1.6f;
    // How many, 0 to 1.
    float stars = 0;
    float clouds = 0.4f;
    Color cloud_color{1, 0.98f, 0.95f, 0.85f};

    // The horizon's colour unless given.
    std::optional<Color> fog_color;
    float fog_start = 30;
    float fog_end = 420;

    // The height of the main ground, how much it darkens where things stand on it, and how blotchy it is.
    float ground_level = 0;
    float contact = 0.5f;
    float mottle = 0.3f;
    // The box in which shadows fall; without a size it is fitted to the scenery.
    Vec3 area_center;
    Vec3 area_size;

    Vec3 towards_sun() const;
    Color fog() const { return fog_color.value_or(horizon); }
    bool operator==(const Atmosphere&) const = default;
};

// Sets the scene's atmosphere. Of several running ones the newest holds. A change redraws the scenery's shadows, so
// it is not for animating.
class Environment : public Component, public Atmosphere, public Listed<Environment> {
public:
    void describe(Fields& f) override;

    static Atmosphere current();
};

}  // namespace holdover
