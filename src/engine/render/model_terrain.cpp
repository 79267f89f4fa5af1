#include <utility>

#include "engine/core/random.h"
#include "engine/render/model_shapes.h"

namespace holdover::modelling {
namespace {

// Smooth noise from 0 to 1, with one random value at each whole coordinate.
float value_noise(Vec2 point, std::uint64_t seed) {
    const Vec2 cell = glm::floor(point);
    const Vec2 blend = glm::smoothstep(0.0f, 1.0f, point - cell);
    const auto corner = [&](int right, int ahead) {
        const auto column = static_cast<std::uint32_t>(static_cast<int>(cell.x) + right);
        const auto row = static_cast<std::uint32_t>(static_cast<int>(cell.y) + ahead);
        return random::Stream(random::Stream(std::uint64_t{column} << 32 | row).next() + seed).real();
    };
    return glm::mix(glm::mix(corner(0, 0), corner(1, 0), blend.x), glm::mix(corner(0, 1), corner(1, 1), blend.x),
                    blend.y);
}

// 0 at no distance, easing to 1 at `width`.
float ease_over(float width, float distance) {
    if (width <= 0) return distance > 0 ? 1 : 0;
    return glm::smoothstep(0.0f, width, distance);
}

Vec2 on_map(Vec3 point) {
    return {point.x, point.z};
}

void add_noise(const ShapeReader& in, Surface& land) {
    constexpr float kDetailFrequency = 2.7f, kDetailShare = 0.25f;
    const float height = in.get("height", 0.0f), wavelength = in.get("wavelength", 30.0f);
    const auto seed = static_cast<std::uint64_t>(in.get("seed", 0));
    if (wavelength <= 0) in.node.fail("`wavelength` must be above 0");
    for (Vec3& point : land.points) {
        const Vec2 at = on_map(point) / wavelength;
        point.y = height * glm::mix(value_noise(at, seed), value_noise(at * kDetailFrequency, seed + 1), kDetailShare);
    }
}

void add_hill(const ShapeReader& in, Surface& land) {
    const Vec2 at = in.get("at", Vec2(0));
    const float radius = in.get("radius", 10.0f), height = in.get("height", 0.0f);
    for (Vec3& point : land.points) point.y += height * (1 - ease_over(radius, distance(on_map(point), at)));
}

void add_flat(const ShapeReader& in, Surface& land) {
    const Vec2 at = in.get("at", Vec2(0)), half = in.get("size", Vec2(10)) / 2.0f;
    const float height = in.get("height", 0.0f), blend = in.get("blend", 10.0f);
    for (Vec3& point : land.points) {
        const float outside = length(glm::max(glm::abs(on_map(point) - at) - half, Vec2(0)));
        point.y = glm::mix(height, point.y, ease_over(blend, outside));
    }
}

void add_features(const Node& terrain, Surface& land) {
    for (const Node& child : terrain.children) {
        if (child.tag != "hill" && child.tag != "flat") child.fail("a terrain holds only <hill> and <flat>");
        Fields fields(child);
        (child.tag == "hill" ? add_hill : add_flat)({child, fields}, land);
        fields.finish();
    }
}

void sink_rim(float width, Surface& land) {
    if (width <= 0) return;
    const Vec2 half = on_map(land.points.back());
    for (Vec3& point : land.points) {
        const Vec2 inside = half - glm::abs(on_map(point));
        point.y *= ease_over(width, std::min(inside.x, inside.y));
    }
}

// Alternating diagonals keep slopes from looking combed.
void split_cells(Surface& land) {
    for (const Face& cell : std::exchange(land.faces, {})) {
        const int start = cell.corners[0] % 2;
        const auto corner = [&](int i) { return cell.corners[(start + i) % 4]; };
        land.add_face({corner(0), corner(1), corner(2)});
        land.add_face({corner(0), corner(2), corner(3)});
    }
}

void colour_slopes(const ShapeReader& in, Surface& land) {
    const auto cliff = in.get("cliff", std::optional<Color>{}), peak = in.get("peak", std::optional<Color>{});
    const float level = std::cos(to_radians(in.get("steep", 35.0f))), peak_height = in.get("peak_height", 0.0f);
    for (Face& face : land.faces) {
        float height = 0;
        for (const int corner : face.corners) height += land.points[corner].y / 3;
        if (cliff && glm::normalize(land.area_vector(face)).y < level) face.colour = cliff;
        if (peak && height > peak_height) face.colour = peak;
    }
}

}  // namespace

Surface make_terrain(const ShapeReader& in) {
    Surface land = in.sheet(Vec2(100), Vec2(20));
    if (std::ranges::any_of(land.faces, [](const Face& cell) { return cell.corners.size() != 4; }))
        in.node.fail("the terrain is too small for its cells");
    add_noise(in, land);
    add_features(*in.fields.content(), land);
    sink_rim(in.get("rim", 0.0f), land);
    split_cells(land);
    colour_slopes(in, land);
    return land;
}

}  // namespace holdover::modelling
