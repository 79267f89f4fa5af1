/*
 * Turns the sun's angles into a direction and picks the atmosphere in force: the last running
 * environment's, or the defaults when none runs.
 */
#include "engine/render/environment.h"

namespace holdover {

Vec3 Atmosphere::towards_sun() const {
    // The elevation is negated because a positive turn about x tips forward downwards.
    return from_euler({-sun_elevation, sun_bearing, 0}) * kForward;
}

void Environment::describe(Fields& f) {
    f("sun_elevation", sun_elevation);
    f("sun_bearing", sun_bearing);
    f("sun_color", sun_color);
    f("sun_intensity", sun_intensity);
    f("sky_light", sky_light);
    f("ground_light", ground_light);
    f("zenith", zenith);
    f("horizon", horizon);
    f("sun_glow", sun_glow);
    f("sun_size", sun_size);
    f("stars", stars);
    f("clouds", clouds);
    f("cloud_color", cloud_color);
    f("fog_color", fog_color);
    f("fog_start", fog_start);
    f("fog_end", fog_end);
    f("ground_level", ground_level);
    f("contact", contact);
    f("mottle", mottle);
    f("area_center", area_center);
    f("area_size", area_size);
}

Atmosphere Environment::current() {
    const std::vector<Environment*> environments = running();
    if (environments.empty()) return {};
    // Copies just the Atmosphere part, so later changes to the component do not reach the caller.
    return *environments.back();
}

}  // namespace holdover
