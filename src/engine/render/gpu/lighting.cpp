/*
 * Sorts the running lights into lamps and flashes, and turns them into what the shaders read.
 * Lamps are summed at a point on the CPU and packed; flashes go into a Stage, the nearest few in
 * view. A Stage takes its colours from the air, then its view in look_through, and apply uploads
 * it as it stands, so later changes need another apply.
 */
#include "engine/render/gpu/lighting.h"

#include "engine/render/effects.h"

namespace holdover::render {
namespace {

// The brightest lamp light that a packed byte holds; `unpack_lamps` in the shaders undoes the packing.
constexpr float kBrightestLamp = 4;

}  // namespace

Vec3 PointLight::light_at(Vec3 point, Vec3 normal) const {
    const Vec3 offset = position - point;
    const float nearness = 1 - dot(offset, offset) / (range * range);
    if (nearness <= 0) return {};
    // Full when faced, a quarter when side-on, and nothing once the cosine falls to -1/3.
    const float facing = normal == Vec3() ? 0.5f : clamp01(dot(normal, unit(offset)) * 0.75f + 0.25f);
    return color * (nearness * nearness * facing);
}

Lighting::Lighting() : air(Environment::current()) {
    for (const Light* light : Light::running()) {
        // A range above zero also keeps the divisions by its square finite.
        if (light->intensity <= 0 || light->range <= 0) continue;
        (light->object().is_static ? lamps : flashes)
            .push_back({light->object().position(), light->range, linear(light->color) * light->intensity});
    }
}

Vec3 Lighting::lamp_light(Vec3 point, Vec3 normal) const {
    Vec3 sum;
    for (const PointLight& lamp : lamps) sum += lamp.light_at(point, normal);
    // The root gives dim light more of a byte's steps: a sum of 1 packs to 0.5, and 4 or more to
    // 1.
    return glm::sqrt(glm::min(sum / kBrightestLamp, 1.0f));
}

Vec3 Lighting::daylight() const {
    return glm::min(glm::sqrt(linear(air.sky_light) + linear(air.sun_color) * (air.sun_intensity / 2)), 1.0f);
}

Stage::Stage(const Atmosphere& from)
    : towards_sun(from.towards_sun(), 0),
      sun_light(linear(from.sun_color) * from.sun_intensity, 0),
      sky_light(linear(from.sky_light), 0),
      ground_light(linear(from.ground_light), 0),
      fog_color(rgb(from.fog()), 1),
      air(from.fog_start, 1 / std::max(from.fog_end - from.fog_start, 1.0f), from.ground_level, from.contact) {}

void Stage::look_through(const View& view) {
    to_clip = view.to_clip;
    eye = Vec4(view.eye, 0);
    // An inverse length of zero leaves no fog to build up with distance.
    if (view.orthographic) air.y = 0;

    // Chosen from the whole picture, so that a window over it leaves the light in it as it was.
    std::vector<PointLight> flashes = view.lighting.flashes;
    // Dropped before the sort, so that none out of view takes one of the kFlashes places.
    std::erase_if(flashes, [&](const PointLight& light) {
        return !view.frames({light.position - light.range, light.position + light.range});
    });
    std::ranges::stable_sort(flashes, {}, [&](const PointLight& light) { return distance(light.position, view.eye); });
    for (int i = 0; i < kFlashes && i < std::ssize(flashes); ++i) {
        flash_place[i] = Vec4(flashes[i].position, 1 / (flashes[i].range * flashes[i].range));
        flash_color[i] = Vec4(flashes[i].color, 0);
        eye.w = i + 1;
    }
}

void Stage::apply() const {
    static ContextLocal<Buffer> buffer;
    // This also binds the buffer to the general target, which glBufferData fills.
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, buffer.get().id());
    glBufferData(GL_UNIFORM_BUFFER, sizeof *this, this, GL_STREAM_DRAW);
}

}  // namespace holdover::render
