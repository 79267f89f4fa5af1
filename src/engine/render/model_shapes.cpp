/*
 * Makes the surface of one shape element from its attributes. `make_shape` picks a maker by tag;
 * most makers lay out rings along y, join them into a solid and turn that to the chosen axis,
 * while others sweep a section along a path or start from a sheet or ball. The plain form halves
 * the sides and drops bevels inside the shared readers, so the makers hardly need to know of it.
 */
#include "engine/render/model_shapes.h"

#include <fmt/format.h>

#include <glm/matrix.hpp>

#include "engine/core/random.h"

namespace holdover::modelling {
namespace {

// Bounds what a single attribute can ask for, as the number of faces grows with it.
constexpr int kMostSides = 256;
constexpr int kMostCells = 256;

// Shapes are built along y with their plane in x and z, then turned to their axis.
enum class Axis { X, Y, Z, MinusX, MinusY, MinusZ };

Mat4 read_axis(const ShapeReader& in, Axis axis = Axis::Y) {
    in.fields.choice("axis", axis, {"x", "y", "z", "-x", "-y", "-z"});
    // The columns are where local x, y and z go. A negative axis shares the frame of its positive
    // one, -x being 3 and 3 % 3 being 0, with only the middle column reversed.
    const Vec3 frames[][3] = {{kForward, kRight, kUp}, {kRight, kUp, kForward}, {kRight, kForward, kUp}};
    const auto& [first, along, second] = frames[static_cast<int>(axis) % 3];
    return {Vec4(first, 0), Vec4(axis > Axis::Z ? -along : along, 0), Vec4(second, 0), Vec4(0, 0, 0, 1)};
}

Surface turned(Surface surface, const Mat4& axis) {
    surface.transform(axis);
    return surface;
}

Surface curved(Surface surface) {
    surface.curved = true;
    return surface;
}

int read_sides(const ShapeReader& in, int fallback) {
    const int sides = in.count("sides", fallback, 3, kMostSides);
    // 12 sides become 6, and 5 become 3 rather than 2, which would enclose nothing.
    return in.plain ? std::max(sides / 2, 3) : sides;
}

float read_bevel(const ShapeReader& in) {
    const float bevel = in.get("bevel", 0.0f);
    return in.plain ? 0 : bevel;
}

Outline read_outline(const ShapeReader& in) {
    Outline outline = in.get("outline", Outline{});
    // An outline closes by itself, so a repeated first point would add an edge without length.
    if (outline.size() > 1 && outline.front() == outline.back()) outline.pop_back();
    if (outline.size() < 3) in.node.fail("an outline needs three points or more");
    return outline;
}

// Spins a profile of radii and heights. A profile that ends where it began makes a ring.
Surface revolve(const ShapeReader& in, Outline profile, int sides) {
    // The repeated point is dropped, as joined ends already link the last ring to the first. The
    // profile must hold at least one point.
    const bool loop = profile.front() == profile.back();
    if (loop) profile.pop_back();
    const Outline around = circle(sides);
    std::vector<Ring> rings;
    for (const Vec2& point : profile) rings.push_back(ring_at(around, point.y, Vec2(point.x)));
    return curved(turned(solid_through(rings, loop ? Ends::Joined : Ends::Capped), read_axis(in)));
}

// Adds the part of a circle about (0, height) between two latitudes.
void add_arc(Outline& profile, float radius, float height, float from, float to, int steps) {
    for (int step = 0; step <= steps; ++step) {
        const float latitude = glm::mix(from, to, static_cast<float>(step) / static_cast<float>(steps));
        // In floating point the cosine of 90 degrees is not quite zero, so the poles are set
        // exactly on the axis.
        const float width = std::abs(latitude) == 90 ? 0 : std::cos(to_radians(latitude));
        profile.emplace_back(radius * width, height + radius * std::sin(to_radians(latitude)));
    }
}

// A side that other shapes cover all over would only be drawn over, so `open` leaves out the faces turned that way.
void leave_open(const ShapeReader& in, Surface& surface) {
    // Within about 8 degrees of the side's direction.
    constexpr float kFacingCosine = 0.99f;
    const Vec3 sides[] = {kRight, kUp, kForward, -kRight, -kUp, -kForward};
    // Stays -1 when the attribute is absent, and then no face is opened.
    int side = -1;
    in.fields.choice("open", side, {"x", "y", "z", "-x", "-y", "-z"});
    if (side < 0) return;
    // Compares directions after the turn to the axis but before the element's own rotation, so the
    // side is named in the shape's space.
    for (Face& face : surface.faces) face.open = dot(unit(surface.area_vector(face)), sides[side]) > kFacingCosine;
}

Surface box(const ShapeReader& in) {
    constexpr float kWidestBevel = 0.95f;
    const Mat4 axis = read_axis(in);
    // `size` is given in x, y and z whatever the axis, so it is carried back into the frame the
    // box is built in. Along x, a size of 4, 1, 2 gives halves of 1, 2 and 0.5.
    const Vec3 half = glm::abs(Vec3(glm::transpose(axis) * Vec4(in.get("size", Vec3(1)), 0))) / 2.0f;
    // Holds the bevel to 95% of the smallest half, so the end faces never shrink to nothing: a
    // half of 0.5 allows 0.475.
    const float bevel = std::min({read_bevel(in) / kWidestBevel, half.x, half.y, half.z}) * kWidestBevel;
    const Vec2 taper = in.get("taper", Vec2(1)), shear = in.get("shear", Vec2(0));

    // Without a chamfer the eight corners fall together in pairs, and the faces between them have
    // no area. Taper and shear grow from none at the bottom to full at the top.
    const auto ring = [&](float y, float indent, float chamfer) {
        const float x = half.x - indent, z = half.z - indent, cut_x = x - chamfer, cut_z = z - chamfer;
        const float t = half.y > 0 ? (y / half.y + 1) / 2 : 0;
        return ring_at(
            {{x, cut_z}, {cut_x, z}, {-cut_x, z}, {-x, cut_z}, {-x, -cut_z}, {-cut_x, -z}, {cut_x, -z}, {x, -cut_z}}, y,
            glm::mix(Vec2(1), taper, t), shear * t);
    };
    std::vector<Ring> rings{ring(-half.y, bevel, 0), ring(half.y, bevel, 0)};
    // A half height of 0.5 with a bevel of 0.1 gives rings at -0.5, -0.4, 0.4 and 0.5, the outer
    // two drawn in. They must stay in this order, since the solid is built from one ring to the
    // next.
    if (bevel > 0) rings.insert(rings.begin() + 1, {ring(bevel - half.y, 0, bevel), ring(half.y - bevel, 0, bevel)});
    Surface surface = turned(solid_through(rings), axis);
    leave_open(in, surface);
    return surface;
}

Surface cylinder(const ShapeReader& in) {
    const float radius = in.get("radius", 0.5f), top = in.get("top", radius), half = in.get("height", 1.0f) / 2;
    // At most half the height, where the upper and lower bevels meet.
    const float hole = in.get("hole", 0.0f), bevel = std::min(read_bevel(in), half);
    Outline profile{{radius, bevel - half}, {top, half - bevel}};
    if (bevel > 0) {
        // The bevel stops at the hole's edge, or at the axis when there is no hole.
        profile.insert(profile.begin(), {std::max(radius - bevel, hole), -half});
        profile.emplace_back(std::max(top - bevel, hole), half);
    }
    // Runs down the inside and back to the first point, which makes `revolve` join the ends into a
    // tube instead of capping them.
    if (hole > 0) profile.insert(profile.end(), {{hole, half}, {hole, -half}, profile.front()});
    return revolve(in, profile, read_sides(in, 12));
}

Surface sphere(const ShapeReader& in) {
    const int sides = read_sides(in, 12);
    const bool dome = in.get("dome", false);
    Outline profile;
    // 12 sides give 6 steps from pole to pole, or 3 for a dome, so the faces stay roughly square.
    add_arc(profile, 1, 0, dome ? 0 : -90, 90, std::max(dome ? (sides + 2) / 4 : sides / 2, 2));
    Surface surface = revolve(in, profile, sides);
    const Vec3 radius = glm::abs(in.get("radius", Vec3(0.5f)));
    // Scaled after the turn, so the three radii belong to x, y and z whatever the axis.
    for (Vec3& point : surface.points) point *= radius;
    return surface;
}

Surface capsule(const ShapeReader& in) {
    constexpr int kCapSteps = 3;
    const float radius = in.get("radius", 0.5f), top = in.get("top", radius);
    // The height counts the caps, so it is raised to hold both: two caps of radius 0.5 with a
    // height of 0.6 make a ball of height 1.
    const float half = std::max(in.get("height", 2.0f), radius + top) / 2;
    Outline profile;
    add_arc(profile, radius, radius - half, -90, 0, kCapSteps);
    add_arc(profile, top, half - top, 0, 90, kCapSteps);
    return revolve(in, profile, read_sides(in, 10));
}

Surface torus(const ShapeReader& in) {
    constexpr int kTubeSides = 6;
    const float radius = in.get("radius", 0.5f), thickness = in.get("thickness", 0.1f);
    Outline profile;
    for (const Vec2& point : circle(kTubeSides)) profile.push_back(Vec2(radius, 0) + point * thickness);
    // Repeating the first point closes the tube's section.
    profile.push_back(profile.front());
    return revolve(in, profile, read_sides(in, 16));
}

Surface lathe(const ShapeReader& in) {
    const Outline profile = in.get("profile", Outline{});
    if (profile.size() < 2) in.node.fail("a profile needs two points or more");
    return revolve(in, profile, read_sides(in, 12));
}

Surface extrude(const ShapeReader& in) {
    const Outline outline = read_outline(in);
    const float half = in.get("depth", 1.0f) / 2, bevel = std::min(read_bevel(in), half);
    std::vector<Ring> rings{ring_at(outline, bevel - half), ring_at(outline, half - bevel)};
    // The end rings go outside the two full ones, in order along the depth. When the bevel takes
    // half the depth, the full rings meet in the middle.
    if (bevel > 0) {
        const Outline end = inset(outline, bevel);
        rings.insert(rings.begin(), ring_at(end, -half));
        rings.push_back(ring_at(end, half));
    }
    return turned(solid_through(rings), read_axis(in, Axis::Z));
}

Surface beam(const ShapeReader& in) {
    const Vec2 half = in.get("size", Vec2(0.1f)) / 2.0f;
    return sweep({half, {-half.x, half.y}, -half, {half.x, -half.y}}, in.path(), in.get("taper", 1.0f));
}

// Lets each span of the path hang down in a parabola.
std::vector<Vec3> sagging(const std::vector<Vec3>& path, float sag) {
    constexpr int kSteps = 8;
    std::vector<Vec3> hanging{path.front()};
    // Steps start at 1 because the span's first point is already there as the end of the one
    // before.
    for (std::size_t span = 1; span < path.size(); ++span)
        for (int step = 1; step <= kSteps; ++step) {
            const float t = static_cast<float>(step) / kSteps;
            // The factor is 0 at both ends and 1 halfway, so the path's own points stay put. A sag
            // of 0.4 hangs 0.3 at a quarter of the span.
            hanging.push_back(glm::mix(path[span - 1], path[span], t) - kUp * (sag * 4 * t * (1 - t)));
        }
    return hanging;
}

Surface pipe(const ShapeReader& in) {
    const float radius = in.get("radius", 0.05f), sag = in.get("sag", 0.0f);
    Outline section = circle(read_sides(in, 6));
    for (Vec2& point : section) point *= radius;
    const std::vector<Vec3> path = in.path();
    // A pipe without sag keeps its few points, as extra rings on a straight span would add
    // nothing.
    return curved(sweep(section, sag == 0 ? path : sagging(path, sag), in.get("taper", 1.0f)));
}

// One cross-section of a loft, at a height along the axis. `size` is its full width, and `round`
// goes from 0 for a rectangle to 1 for an ellipse.
struct Section {
    float at = 0;
    Vec2 size{1};
    Vec2 offset{0};
    float round = 1;

    void describe(Fields& f) {
        f("at", at);
        f("size", size);
        f("offset", offset);
        f("round", round);
    }
};

Surface loft(const ShapeReader& in) {
    std::vector<Section> sections;
    in.fields.records("section", sections);
    if (sections.size() < 2) in.node.fail("a loft needs two sections or more");

    // Where the number of sides allows it, points fall on the corners of a rectangular section.
    const int sides = read_sides(in, 12);
    const Outline around = sides % 4 == 0 ? circle(sides, 45) : circle(sides);
    std::vector<Ring> rings;
    for (const Section& section : sections) {
        Outline outline;
        // Dividing by the larger coordinate pushes a point out to the square, (0.71, 0.71) going
        // to (1, 1), and `round` blends it back towards the circle.
        for (const Vec2& point : around)
            outline.push_back(glm::mix(point / std::max(std::abs(point.x), std::abs(point.y)), point, section.round));
        rings.push_back(ring_at(outline, section.at, section.size / 2.0f, section.offset));
    }
    return curved(turned(solid_through(rings), read_axis(in)));
}

// Moves each point towards or away from the origin by chance, then scales the whole.
void roughen(const ShapeReader& in, Surface& surface, float default_roughness, Vec3 radius) {
    // A seed counts to a thousandth, and is lifted so that seeds down to -1000 stay above zero.
    constexpr float kSeedSteps = 1000, kSeedOffset = 1e6f;
    const float rough = in.get("rough", default_roughness);
    // A seed of 1.5 becomes 1001500.
    random::Stream chance(static_cast<std::uint64_t>(in.get("seed", 0.0f) * kSeedSteps + kSeedOffset));
    // One draw for each point moves it for every face that shares it, so no cracks open.
    for (Vec3& point : surface.points) point *= glm::abs(radius) * (1 + chance.real(-rough, rough));
}

Surface blob(const ShapeReader& in) {
    const int detail = in.count("detail", 1, 0, 3);
    Surface surface = geodesic_ball(in.plain ? std::max(detail - 1, 0) : detail);
    roughen(in, surface, 0.25f, in.get("radius", Vec3(0.5f)));
    return surface;
}

// Finishes a flat shape that has been built facing up.
Surface facing(const ShapeReader& in, Surface surface) {
    if (in.get("both", false)) {
        // Kept before the turn, so the sheet ends up with both the turned faces and the original
        // ones on the same points.
        const std::vector<Face> front = surface.faces;
        surface.turn_inside_out();
        surface.faces.insert(surface.faces.end(), front.begin(), front.end());
    }
    return turned(std::move(surface), read_axis(in));
}

Surface quad(const ShapeReader& in) {
    return facing(in, in.sheet(Vec2(1), Vec2(1)));
}

Surface polygon(const ShapeReader& in) {
    Surface surface;
    if (in.node.find("outline")) {
        surface.points = ring_at(read_outline(in), 0);
    } else {
        surface.points = ring_at(circle(read_sides(in, 12)), 0);
        const Vec2 radius = in.get("radius", Vec2(0.5f));
        // The outline is flat, so the second radius goes to z and the 1 in the middle has nothing
        // to scale.
        roughen(in, surface, 0, {radius.x, 1, radius.y});
    }
    Face& face = surface.faces.emplace_back();
    for (int corner = 0; corner < std::ssize(surface.points); ++corner) face.corners.push_back(corner);
    // An outline may run either way round; one that comes out facing down is turned, as `facing`
    // expects it to face up.
    if (surface.area_vector(face).y < 0) surface.turn_inside_out();
    return facing(in, std::move(surface));
}

}  // namespace

int ShapeReader::count(std::string_view name, int fallback, int least, int most) const {
    const int value = get(name, fallback);
    if (value < least || value > most) node.fail(fmt::format("`{}` must be from {} to {}", name, least, most));
    return value;
}

std::vector<Vec3> ShapeReader::path() const {
    auto points = get("path", std::vector{get("from", Vec3(0)), get("to", Vec3(0))});
    // Removes only neighbours that are equal, since a span without length has no direction. A path
    // that returns to its start keeps its last point.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 2) node.fail("needs `from` and `to`, or a `path`, with two different points");
    const float aside = get("aside", 0.0f);
    if (aside == 0) return points;

    std::vector<Vec3> shifted = points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Directions come from the unshifted points, so moving one corner does not bend the next.
        const Vec3 before = unit(points[i] - points[i > 0 ? i - 1 : i]);
        const Vec3 after = unit(points[std::min(i + 1, points.size() - 1)] - points[i]);
        // Sideways is level and at right angles to the average heading, so the heights stay. A
        // path running along forward moves right for a positive `aside`.
        shifted[i] += unit(cross(kUp, before + after)) * aside;
    }
    return shifted;
}

Surface ShapeReader::sheet(Vec2 default_size, Vec2 default_cells) const {
    const Vec2 cells = glm::round(get("cells", default_cells));
    // Checked after rounding, so 0.6 counts as 1 and passes.
    if (std::min(cells.x, cells.y) < 1 || std::max(cells.x, cells.y) > kMostCells)
        node.fail(fmt::format("`cells` must be from 1 to {}", kMostCells));
    return grid(glm::abs(get("size", default_size)), static_cast<int>(cells.x), static_cast<int>(cells.y));
}

Surface make_shape(const ShapeReader& in) {
    static constexpr std::pair<std::string_view, Surface (*)(const ShapeReader&)> kShapes[] = {
        {"box", box},     {"cylinder", cylinder}, {"sphere", sphere},   {"capsule", capsule},     {"torus", torus},
        {"lathe", lathe}, {"extrude", extrude},   {"beam", beam},       {"pipe", pipe},           {"loft", loft},
        {"blob", blob},   {"quad", quad},         {"polygon", polygon}, {"terrain", make_terrain}};
    for (const auto& [tag, make] : kShapes)
        if (tag == in.node.tag) return make(in);
    // Reached only when no tag in the table matches. Groups and the like must be dealt with before
    // a shape is asked for.
    in.node.fail(fmt::format("unknown shape <{}>", in.node.tag));
}

}  // namespace holdover::modelling
