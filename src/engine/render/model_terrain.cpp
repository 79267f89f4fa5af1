/*
 * Makes a terrain from a level grid, and picks spots for content on it or along a path. The stages
 * of `make_terrain` work in turn on one shared `Surface`: triangles, jitter, noise, features, rim,
 * colours. The order matters, as noise overwrites heights, features adjust them, and the colours
 * read the finished slopes. `scatter_places` expects that finished land, because it reads its
 * heights and the `bare` and `open` marks.
 */
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <utility>

#include "engine/core/random.h"
#include "engine/render/model_shapes.h"

namespace holdover::modelling {
namespace {

// Smooth noise from 0 to 1, with one random value at each whole coordinate.
float value_noise(Vec2 point, std::uint64_t seed) {
    const Vec2 cell = glm::floor(point);
    // Smoothstep is level at both ends, so no crease shows where cells meet. A quarter of the way
    // across, the blend is 0.156.
    const Vec2 blend = glm::smoothstep(0.0f, 1.0f, point - cell);
    const auto corner = [&](int right, int ahead) {
        // Neighbouring cells must agree on a shared corner, so its value depends only on the
        // corner's own coordinates and the seed. Casting through int keeps negative coordinates
        // distinct.
        const auto column = static_cast<std::uint32_t>(static_cast<int>(cell.x) + right);
        const auto row = static_cast<std::uint32_t>(static_cast<int>(cell.y) + ahead);
        return random::Stream(random::Stream(std::uint64_t{column} << 32 | row).next() + seed).real();
    };
    return glm::mix(glm::mix(corner(0, 0), corner(1, 0), blend.x), glm::mix(corner(0, 1), corner(1, 1), blend.x),
                    blend.y);
}

// 0 at no distance, easing to 1 at `width`.
float ease_over(float width, float distance) {
    // A width of 0 makes a hard edge, where smoothstep would divide by zero. Negative distances,
    // meaning inside, give 0 either way.
    if (width <= 0) return distance > 0 ? 1 : 0;
    return glm::smoothstep(0.0f, width, distance);
}

Vec2 on_map(Vec3 point) {
    return {point.x, point.z};
}

Vec3 centre_of(const Surface& land, const Face& face) {
    Vec3 sum(0);
    for (const int corner : face.corners) sum += land.points[corner];
    return sum / static_cast<float>(face.corners.size());
}

// Degrees from level.
float slope_of(const Surface& land, const Face& face) {
    // The clamp keeps rounding above 1 away from acos, and makes a face that looks down count as
    // 90 degrees.
    return to_degrees(std::acos(clamp01(glm::normalize(land.area_vector(face)).y)));
}

// The point of the path that is nearest on the map.
Vec3 nearest_on(const std::vector<Vec3>& path, Vec2 at) {
    Vec3 nearest = path.front();
    for (std::size_t leg = 1; leg < path.size(); ++leg) {
        const Vec2 from = on_map(path[leg - 1]), span = on_map(path[leg]) - from;
        // Projects on the map only, then takes the height at the same fraction: halfway along a
        // leg that climbs from 2 to 6 it is 4.
        const Vec3 point = glm::mix(path[leg - 1], path[leg], clamp01(dot(at - from, span) / dot(span, span)));
        if (distance(on_map(point), at) < distance(on_map(nearest), at)) nearest = point;
    }
    return nearest;
}

// Moves the points off their grid, so that the facets differ.
void jitter(float reach, Surface& land) {
    random::Stream chance;
    for (Vec3& point : land.points) {
        point.x += chance.real(-reach, reach);
        point.z += chance.real(-reach, reach);
    }
}

// Sets heights outright, between `base` and `base` + `height`. A quarter of the mix comes from a
// second, finer noise with its own seed.
void add_noise(const ShapeReader& in, Surface& land) {
    constexpr float kDetailFrequency = 2.7f, kDetailShare = 0.25f;
    const float height = in.get("height", 0.0f), wavelength = in.get("wavelength", 30.0f);
    const float base = in.get("base", 0.0f);
    const auto seed = static_cast<std::uint64_t>(in.get("seed", 0));
    if (wavelength <= 0) in.node.fail("`wavelength` must be above 0");
    for (Vec3& point : land.points) {
        const Vec2 at = on_map(point) / wavelength;
        point.y =
            base + height * glm::mix(value_noise(at, seed), value_noise(at * kDetailFrequency, seed + 1), kDetailShare);
    }
}

// Adds to the ground already there, so hills can overlap. With radius 10 and height 4, a point 5
// away rises by 2; a negative height digs.
void add_hill(const ShapeReader& in, Surface& land) {
    const Vec2 at = in.get("at", Vec2(0));
    const float radius = in.get("radius", 10.0f), height = in.get("height", 0.0f);
    for (Vec3& point : land.points) point.y += height * (1 - ease_over(radius, distance(on_map(point), at)));
}

// A place on a flat or a trail: the height wanted there, and how far outside it lies.
struct Grade {
    float height, outside;
};

// Gives the ground the wanted height where `outside` is 0 or less, eases back over `blend`, and
// leaves the rest alone.
template <class GradeAt>
void grade(const ShapeReader& in, Surface& land, GradeAt grade_at) {
    const float blend = in.get("blend", 10.0f);
    for (Vec3& point : land.points) {
        const Grade wanted = grade_at(on_map(point));
        point.y = glm::mix(wanted.height, point.y, ease_over(blend, wanted.outside));
    }
    if (!in.get("bare", false)) return;
    for (Face& face : land.faces) face.bare |= grade_at(on_map(centre_of(land, face))).outside <= 0;
}

void add_flat(const ShapeReader& in, Surface& land) {
    const Vec2 at = in.get("at", Vec2(0)), half = in.get("size", Vec2(10)) / 2.0f;
    const float height = in.get("height", 0.0f);
    // Measured to the rectangle's nearest point: 3 beyond one side and 4 beyond the other is 5
    // outside, so the blend rounds the corners.
    grade(in, land, [&](Vec2 place) { return Grade{height, length(glm::max(glm::abs(place - at) - half, Vec2(0)))}; });
}

void add_trail(const ShapeReader& in, Surface& land) {
    const std::vector<Vec3> path = in.path();
    const float half = in.get("width", 10.0f) / 2, sunk = in.get("sunk", 0.0f);
    grade(in, land, [&](Vec2 place) {
        const Vec3 nearest = nearest_on(path, place);
        // Negative within the trail's width, so the full width takes the path's height less
        // `sunk`.
        return Grade{nearest.y - sunk, distance(on_map(nearest), place) - half};
    });
}

void add_clearing(const ShapeReader& in, Surface& land) {
    const Vec2 at = in.get("at", Vec2(0)), half = in.get("size", Vec2(10)) / 2.0f;
    // Dividing by the half sizes tests against an ellipse: with size 10 by 4, a centre (3, 1) from
    // the middle gives 0.78 and is bare.
    for (Face& face : land.faces) face.bare |= length((on_map(centre_of(land, face)) - at) / half) < 1;
}

// Ground that a floor or paving covers all over would only be drawn over, so a hole leaves out the faces wholly inside
// it.
void add_hole(const ShapeReader& in, Surface& land) {
    const Vec2 at = in.get("at", Vec2(0)), half = in.get("size", Vec2(10)) / 2.0f;
    // A face with even one corner outside stays, so the ground still reaches past the hole's edge.
    for (Face& face : land.faces)
        face.open |= std::ranges::all_of(face.corners, [&](int corner) {
            const Vec2 place = glm::abs(on_map(land.points[corner]) - at);
            return place.x <= half.x && place.y <= half.y;
        });
}

void add_features(const Node& terrain, Surface& land) {
    using Feature = std::pair<std::string_view, void (*)(const ShapeReader&, Surface&)>;
    static constexpr Feature kFeatures[] = {
        {"hill", add_hill}, {"flat", add_flat}, {"trail", add_trail}, {"clearing", add_clearing}, {"hole", add_hole}};
    // Features apply in the order written: a hill after a flat raises it, while one before is
    // levelled by it. Scatter elements do not shape the land.
    for (const Node& child : terrain.children) {
        if (child.tag == "scatter") continue;
        const auto feature = std::ranges::find(kFeatures, child.tag, &Feature::first);
        if (feature == std::end(kFeatures))
            child.fail("a terrain holds only <hill>, <flat>, <trail>, <clearing>, <hole> and <scatter>");
        Fields fields(child);
        feature->second({child, fields}, land);
        fields.finish();
    }
}

// Runs after the features, so it overrides them near the edge. `half` is the extent before jitter;
// points pushed beyond it take `rim_height` in full.
void sink_rim(const ShapeReader& in, Vec2 half, Surface& land) {
    const float width = in.get("rim", 0.0f), rim_height = in.get("rim_height", 0.0f);
    if (width <= 0) return;
    for (Vec3& point : land.points) {
        const Vec2 inside = half - glm::abs(on_map(point));
        point.y = glm::mix(rim_height, point.y, ease_over(width, std::min(inside.x, inside.y)));
    }
}

// Alternating diagonals keep slopes from looking combed.
void split_cells(Surface& land) {
    for (const Face& cell : std::exchange(land.faces, {})) {
        // An odd first index starts one corner on, which cuts the cell along its other diagonal.
        // That index rises by one from cell to cell along a row.
        const int start = cell.corners[0] % 2;
        const auto corner = [&](int i) { return cell.corners[(start + i) % 4]; };
        land.add_face({corner(0), corner(1), corner(2)});
        land.add_face({corner(0), corner(2), corner(3)});
    }
}

void colour_slopes(const ShapeReader& in, Surface& land) {
    constexpr std::uint64_t kPatchSeed = 77;
    const auto cliff = in.get("cliff", std::optional<Color>{}), peak = in.get("peak", std::optional<Color>{});
    const auto patches = in.get("patches", std::optional<Color>{});
    const float steep = in.get("steep", 35.0f), peak_height = in.get("peak_height", 0.0f);
    const float patch_size = std::max(in.get("patch_size", 15.0f), 1.0f);
    // Later rules win: peak over cliff, cliff over patches. A colour that is not given leaves the
    // face as it was.
    for (Face& face : land.faces) {
        const Vec3 centre = centre_of(land, face);
        if (patches && value_noise(on_map(centre) / patch_size, kPatchSeed) > 0.5f) face.colour = patches;
        if (cliff && slope_of(land, face) > steep) face.colour = cliff;
        if (peak && centre.y > peak_height) face.colour = peak;
    }
}

Mat4 placed_at(Vec3 position, Quat rotation, float size = 1) {
    return glm::translate(Mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(Mat4(1), Vec3(size));
}

}  // namespace

Surface make_terrain(const ShapeReader& in) {
    Surface land = in.sheet(Vec2(100), Vec2(20));
    // Tiny cells lose corners in `add_face`, and `split_cells` needs all four.
    if (std::ranges::any_of(land.faces, [](const Face& cell) { return cell.corners.size() != 4; }))
        in.node.fail("the terrain is too small for its cells");
    // The last grid point is a corner, half the size from the middle on both axes. It must be read
    // before jitter moves it.
    const Vec2 half = on_map(land.points.back());
    split_cells(land);
    jitter(in.get("jitter", 0.0f), land);
    add_noise(in, land);
    add_features(*in.fields.content(), land);
    sink_rim(in, half, land);
    colour_slopes(in, land);
    return land;
}

std::vector<Mat4> scatter_places(const ShapeReader& in, const Surface& land) {
    constexpr float kAny = std::numeric_limits<float>::max();
    constexpr int kMostCopies = 5000;
    const Vec2 at = in.get("at", Vec2(0)), sizes = in.get("sizes", Vec2(1));
    const Vec2 slopes = in.get("slopes", Vec2(0, 35)), heights = in.get("heights", Vec2(-kAny, kAny));
    const float radius = in.get("radius", kAny);
    random::Stream chance(static_cast<std::uint64_t>(in.get("seed", 0)));

    std::vector<const Face*> ground;
    for (const Face& face : land.faces) {
        const Vec3 centre = centre_of(land, face);
        if (face.bare || face.open || distance(on_map(centre), at) > radius || centre.y < heights.x ||
            centre.y > heights.y)
            continue;
        if (const float slope = slope_of(land, face); slope >= slopes.x && slope <= slopes.y) ground.push_back(&face);
    }
    std::vector<Mat4> places;
    for (int left = in.count("count", 1, 0, kMostCopies); left > 0 && !ground.empty(); --left) {
        // Each face is as likely as another whatever its size, so smaller faces are covered more
        // densely.
        const Face& face = *ground[chance.next() % ground.size()];
        const Vec3 corner = land.points[face.corners[chance.next() % face.corners.size()]];
        // A point between the centre and a corner cannot leave the triangle.
        const Vec3 place = glm::mix(centre_of(land, face), corner, chance.real());
        // The draws share one stream, so adding or reordering one shifts those that follow.
        const Quat turn = from_euler({0, chance.real(0, 360), 0});
        places.push_back(placed_at(place, turn, chance.real(sizes.x, sizes.y)));
    }
    return places;
}

std::vector<Mat4> places_along(const ShapeReader& in) {
    const std::vector<Vec3> path = in.path();
    const float every = in.get("every", 1.0f);
    if (every <= 0) in.node.fail("`every` must be above 0");
    std::vector<Mat4> places;
    float next = every / 2;
    for (std::size_t leg = 1; leg < path.size(); ++leg) {
        const Vec3 span = path[leg] - path[leg - 1];
        for (; next <= length(span); next += every)
            places.push_back(placed_at(path[leg - 1] + unit(span) * next, look_rotation(span)));
        // Carries the remainder over the bend. With `every` 4 and legs of 10 and 6, places fall at
        // 2, 6 and 10, then at 14 - 10 = 4 along the second leg.
        next -= length(span);
    }
    return places;
}

}  // namespace holdover::modelling
