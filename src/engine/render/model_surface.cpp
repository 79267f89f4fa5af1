/*
 * Builds and reshapes the polygon meshes behind model shapes. Flat outlines become rings of
 * points, and rings are stitched into closed solids; sheets and balls come straight from index
 * patterns. Faces refer to points by index, so points can be moved but must not be reordered. The
 * builders add faces through `add_face`, which lets a ring shrink to one point and still close the
 * solid.
 */
#include "engine/render/model_surface.h"

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <map>
#include <numbers>
#include <numeric>
#include <utility>

namespace holdover::modelling {
namespace {

constexpr float kSamePoint = 1e-6f;
// Keeps the mitre of a very sharp corner from shooting away.
constexpr float kLeastMitreCosine = 0.35f;

// Sums signed tetrahedra from `points[0]` to each face. On a closed surface the result is positive
// when the faces turn outward, wherever that point lies.
float signed_volume(const Surface& surface) {
    float volume = 0;
    for (const Face& face : surface.faces)
        volume += dot(surface.points[face.corners[0]] - surface.points[0], surface.area_vector(face)) / 3;
    return volume;
}

float signed_area(const Outline& outline) {
    float area = 0;
    Vec2 previous = outline.back();
    for (const Vec2& point : outline) {
        area += (previous.x * point.y - point.x * previous.y) / 2;
        previous = point;
    }
    return area;
}

Vec3 direction_of(Vec3 vector) {
    const float size = length(vector);
    return size > 0 ? vector / size : vector;
}

}  // namespace

// Each corner is compared with the one before it, and the first with the last. If points 0 and 1
// coincide, {0, 1, 2, 3} is stored as {0, 2, 3}. `corners` must not be empty.
void Surface::add_face(const std::vector<int>& corners) {
    Face face;
    int previous = corners.back();
    for (const int corner : corners) {
        if (distance(points[corner], points[previous]) > kSamePoint) face.corners.push_back(corner);
        previous = corner;
    }
    if (face.corners.size() >= 3) faces.push_back(std::move(face));
}

void Surface::turn_inside_out() {
    for (Face& face : faces) std::ranges::reverse(face.corners);
}

void Surface::transform(const Mat4& matrix) {
    for (Vec3& point : points) point = Vec3(matrix * Vec4(point, 1));
    if (glm::determinant(glm::mat3(matrix)) < 0) turn_inside_out();
}

// Fans out from the first corner. In a concave face some triangles count negatively and cancel the
// area covered outside it.
Vec3 Surface::area_vector(const Face& face) const {
    const Vec3 first = points[face.corners[0]];
    Vec3 sum(0);
    for (std::size_t i = 2; i < face.corners.size(); ++i)
        sum += cross(points[face.corners[i - 1]] - first, points[face.corners[i]] - first);
    return sum / 2.0f;
}

// Clips ears. A polygon that crosses itself runs out of them and is finished as a fan.
std::vector<std::array<int, 3>> Surface::triangles(const Face& face) const {
    const Vec3 normal = area_vector(face);
    const auto turn = [&](int a, int b, int c) {
        return dot(cross(points[b] - points[a], points[c] - points[a]), normal);
    };
    std::vector<int> left = face.corners;
    const auto is_ear = [&](int a, int b, int c) {
        const auto inside = [&](int p) {
            // Compared by position, so another corner at the same place does not block the ear.
            return points[p] != points[a] && points[p] != points[b] && points[p] != points[c] && turn(a, b, p) >= 0 &&
                   turn(b, c, p) >= 0 && turn(c, a, p) >= 0;
        };
        return turn(a, b, c) > 0 && std::ranges::none_of(left, inside);
    };

    std::vector<std::array<int, 3>> result;
    // A clip can turn its neighbours into ears, so the search starts over; reaching the end means
    // none are left.
    for (std::size_t i = 0; left.size() > 3 && i < left.size();) {
        const int a = left[(i + left.size() - 1) % left.size()], b = left[i], c = left[(i + 1) % left.size()];
        if (!is_ear(a, b, c)) {
            ++i;
            continue;
        }
        result.push_back({a, b, c});
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
        i = 0;
    }
    // The last three corners pass here too, so n corners give n - 2 triangles either way.
    for (std::size_t i = 2; i < left.size(); ++i) result.push_back({left[0], left[i - 1], left[i]});
    return result;
}

Surface solid_through(const std::vector<Ring>& rings, Ends ends) {
    Surface surface;
    for (const Ring& ring : rings) surface.points.insert(surface.points.end(), ring.begin(), ring.end());

    const int count = static_cast<int>(rings.size());
    const int sides = static_cast<int>(rings.front().size());
    // Both indices wrap: with 3 rings of 4 sides, at(1, 4) is 4 and at(3, 0) is 0.
    const auto at = [&](int ring, int side) { return ring % count * sides + side % sides; };
    const int bands = ends == Ends::Joined ? count : count - 1;
    for (int band = 0; band < bands; ++band)
        for (int side = 0; side < sides; ++side)
            surface.add_face({at(band, side), at(band + 1, side), at(band + 1, side + 1), at(band, side + 1)});

    if (ends == Ends::Capped) {
        std::vector<int> cap(sides);
        std::iota(cap.begin(), cap.end(), 0);
        surface.add_face(cap);
        // The far cap runs backwards so that all windings agree; the volume test below can only
        // flip the faces together.
        std::iota(cap.rbegin(), cap.rend(), at(count - 1, 0));
        surface.add_face(cap);
    }
    if (signed_volume(surface) < 0) surface.turn_inside_out();
    return surface;
}

// Both counts must be at least 1, as they are divided by. The last point is the corner at +size /
// 2 on both axes.
Surface grid(Vec2 size, int columns, int rows) {
    Surface surface;
    for (int row = 0; row <= rows; ++row)
        for (int column = 0; column <= columns; ++column) {
            const Vec2 point = (Vec2(column, row) / Vec2(columns, rows) - 0.5f) * size;
            surface.points.emplace_back(point.x, 0, point.y);
        }
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const int near = row * (columns + 1) + column, far = near + columns + 1;
            surface.add_face({near, far, far + 1, near + 1});
        }
    return surface;
}

Surface geodesic_ball(int detail) {
    constexpr float kGolden = std::numbers::phi_v<float>;
    constexpr std::array<int, 3> kIcosahedron[] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                                   {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                                   {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                                   {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    Surface ball;
    // The table above relies on the order in which these twelve points are added.
    for (int axis = 0; axis < 3; ++axis)
        for (const Vec2& corner : {Vec2(-1, kGolden), Vec2(1, kGolden), Vec2(-1, -kGolden), Vec2(1, -kGolden)}) {
            Vec3 point(0);
            point[axis] = corner.x;
            point[(axis + 1) % 3] = corner.y;
            ball.points.push_back(direction_of(point));
        }
    for (const auto& [a, b, c] : kIcosahedron) ball.add_face({a, b, c});

    // Keyed by the edge's indices in ascending order, so that the two triangles on an edge share
    // one midpoint.
    std::map<std::pair<int, int>, int> midpoints;
    const auto midpoint = [&](int a, int b) {
        const auto [entry, is_new] = midpoints.try_emplace(std::minmax(a, b), static_cast<int>(ball.points.size()));
        if (is_new) ball.points.push_back(direction_of(ball.points[a] + ball.points[b]));
        return entry->second;
    };
    // The old faces are moved out first, as the loop refills the same list: 20, then 80, then 320.
    for (int level = 0; level < detail; ++level)
        for (const Face& face : std::exchange(ball.faces, {})) {
            const int a = face.corners[0], b = face.corners[1], c = face.corners[2];
            const int ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
            ball.add_face({a, ab, ca});
            ball.add_face({b, bc, ab});
            ball.add_face({c, ca, bc});
            ball.add_face({ab, bc, ca});
        }
    return ball;
}

Outline circle(int sides, float start) {
    Outline outline;
    for (int side = 0; side < sides; ++side) {
        const float angle = to_radians(start + 360.0f * static_cast<float>(side) / static_cast<float>(sides));
        outline.emplace_back(std::cos(angle), std::sin(angle));
    }
    return outline;
}

// Starting half a step past -90 degrees, 4 sides give points at -45, 45, 135 and 225.
Outline circle(int sides) {
    return circle(sides, -90 + 180.0f / static_cast<float>(sides));
}

// Keeps the number and order of points, so the result can be joined to the outline as a ring. A
// negative distance widens it.
Outline inset(const Outline& outline, float distance) {
    const float inward = signed_area(outline) > 0 ? 1 : -1;
    const auto edge_normal = [&](Vec2 from, Vec2 to) { return Vec2(direction_of({from.y - to.y, to.x - from.x, 0})); };
    Outline result;
    for (std::size_t i = 0, count = outline.size(); i < count; ++i) {
        const Vec2 before = edge_normal(outline[(i + count - 1) % count], outline[i]);
        const Vec2 after = edge_normal(outline[i], outline[(i + 1) % count]);
        const Vec2 bisector(direction_of(Vec3(before + after, 0)));
        // Dividing by the cosine moves each edge by the full `distance`; a square's corners move
        // 1.41 times as far.
        result.push_back(outline[i] + bisector * inward * distance / std::max(dot(bisector, after), kLeastMitreCosine));
    }
    return result;
}

Ring ring_at(const Outline& outline, float y, Vec2 scale, Vec2 offset) {
    Ring ring;
    for (const Vec2& point : outline) ring.emplace_back(point.x * scale.x + offset.x, y, point.y * scale.y + offset.y);
    return ring;
}

// The path needs at least two points. `taper` advances by point, not by length, and a taper of 0
// ends in a tip.
Surface sweep(const Outline& section, std::span<const Vec3> path, float taper) {
    constexpr float kUpright = 0.999f;
    const std::size_t last = path.size() - 1;
    Vec3 heading = direction_of(path[1] - path[0]);
    // A near-vertical heading has almost no cross product with kUp, so kForward stands in.
    Vec3 right =
        std::abs(heading.y) > kUpright ? direction_of(cross(heading, kForward)) : direction_of(cross(kUp, heading));
    std::vector<Ring> rings;
    for (std::size_t i = 0; i <= last; ++i) {
        const Vec3 next_heading = i < last ? direction_of(path[i + 1] - path[i]) : heading;
        // The normal of the plane that halves the bend. At either end both headings are the same,
        // which cuts the end square.
        const Vec3 joint = direction_of(heading + next_heading);
        const Vec3 up = cross(heading, right);
        const float scale = glm::mix(1.0f, taper, static_cast<float>(i) / static_cast<float>(last));
        Ring& ring = rings.emplace_back();
        for (const Vec2& point : section) {
            const Vec3 offset = (right * point.x + up * point.y) * scale;
            // How far the point must slide along the heading to land in the joint's plane. At a
            // right-angled bend, a point 1 out in the plane of the bend slides by 1.
            const float slide = dot(offset, joint) / std::max(dot(heading, joint), kLeastMitreCosine);
            ring.push_back(path[i] + offset - heading * slide);
        }
        // Reflecting in the joint's plane carries the frame round the bend without twisting it.
        right = glm::reflect(right, joint);
        heading = next_heading;
    }
    return solid_through(rings);
}

}  // namespace holdover::modelling
