/*
 * Computes where rays enter boxes and capsules, how far apart two shapes are, and when a moving
 * shape first touches another. Rays are turned into the shape's own space, solved there, and their
 * normals turned back. Gaps are found by a routine for each pairing of box and round shape, and
 * `first_touch` calls them repeatedly along the way travelled. A sphere is handled throughout as a
 * capsule whose segment has no length.
 */
#include "engine/physics/shape.h"

#include <algorithm>
#include <limits>

namespace holdover::physics {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kTiny = 1e-6f;
// A sweep that has come this close has arrived.
constexpr float kContactGap = 1e-4f;

// Cuts the ray with the three pairs of faces: it is inside from the latest entry to the earliest
// exit. From x = -5 towards +x with a half size of 1, it enters at 4 and leaves at 6, with the
// normal at -x.
std::optional<Entry> enter_box(Vec3 half, Vec3 origin, Vec3 direction) {
    Entry entry{-kInfinity};
    float exit = kInfinity;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to two faces either misses between them for good or is not limited by
        // them; dividing by zero would not tell which.
        if (direction[axis] == 0) {
            if (std::abs(origin[axis]) > half[axis]) return {};
            continue;
        }
        const float side = direction[axis] > 0 ? -1 : 1;
        const float near = (side * half[axis] - origin[axis]) / direction[axis];
        exit = std::min(exit, (-side * half[axis] - origin[axis]) / direction[axis]);
        if (near <= entry.distance) continue;
        entry = {near, Vec3(0)};
        entry.normal[axis] = side;
    }
    // A negative entry means that the box is behind the origin or holds it.
    if (entry.distance < 0 || entry.distance > exit) return {};
    return entry;
}

// Works from the line's closest approach: the quadratic formula would lose a small, far target in rounding.
std::optional<float> reach_radius(Vec3 origin, Vec3 direction, float radius) {
    // The direction need not be of unit length, as the side test of a capsule flattens it.
    // Dividing by its square keeps the result in steps of the unflattened ray: x from -3 at 0.6 a
    // step meets radius 1 at 5 - 1 / 0.6 = 3.33.
    const float pace = dot(direction, direction);
    if (pace < kTiny * kTiny) return {};
    const float closest = -dot(origin, direction) / pace;
    const Vec3 miss = origin + direction * closest;
    const float depth = radius * radius - dot(miss, miss);
    if (depth < 0 || closest < 0) return {};
    return closest - std::sqrt(depth / pace);
}

std::optional<Entry> enter_capsule(float half_length, float radius, Vec3 origin, Vec3 direction) {
    const auto from_core = [&](Vec3 p) { return p - kUp * std::clamp(p.y, -half_length, half_length); };
    if (length(from_core(origin)) < radius) return {};

    float nearest = kInfinity;
    const Vec3 across{1, 0, 1};
    const auto side = reach_radius(origin * across, direction * across, radius);
    // The side is tested as an endless cylinder, so a hit counts only along the straight part; the
    // spheres at both ends cover the rest.
    if (side && *side >= 0 && std::abs(origin.y + direction.y * *side) <= half_length) nearest = *side;
    for (const float end : {-half_length, half_length})
        nearest = std::min(nearest, reach_radius(origin - kUp * end, direction, radius).value_or(kInfinity));
    if (nearest == kInfinity) return {};
    return Entry{std::max(nearest, 0.0f), unit(from_core(origin + direction * nearest))};
}

Gap gap_across(Vec3 offset, float padding) {
    const float span = length(offset);
    return {span - padding, span > kTiny ? offset / span : Vec3(0)};
}

Gap between_capsules(const Shape& a, const Shape& b) {
    const Vec3 u = a.axes[1], v = b.axes[1], offset = b.centre - a.centre;
    const float cosine = dot(u, v), sine_squared = 1 - cosine * cosine;
    const auto within = [](float along, const Shape& s) { return std::clamp(along, -s.half.y, s.half.y); };
    // The nearest points of two endless lines, then clamped to the segments in turn. For nearly
    // parallel axes the division would blow up, so the search starts from the middle of `a`.
    float on_a = sine_squared > kTiny ? within((dot(offset, u) - cosine * dot(offset, v)) / sine_squared, a) : 0;
    const float on_b = within(on_a * cosine - dot(offset, v), b);
    on_a = within(on_b * cosine + dot(offset, u), a);
    return gap_across(offset + v * on_b - u * on_a, a.radius + b.radius);
}

Gap between_box_and_capsule(const Shape& box, const Shape& capsule) {
    constexpr int kBisections = 14;
    const Vec3 middle = box.to_local(capsule.centre), along = capsule.axes[1] * box.axes;
    const auto outside = [&](float at) {
        const Vec3 point = middle + along * at;
        return point - glm::clamp(point, -box.half, box.half);
    };
    // The distance to a box is convex along a segment, so its slope leads to the nearest point.
    float low = -capsule.half.y, high = capsule.half.y;
    // If the distance already grows from the low end, or still shrinks at the high end, that end
    // is nearest and the bisection is skipped. So it is for a sphere, whose ends coincide.
    if (dot(outside(low), along) >= 0) high = low;
    if (dot(outside(high), along) <= 0) low = high;
    for (int i = 0; i < kBisections && low < high; ++i) {
        const float at = (low + high) / 2;
        (dot(outside(at), along) > 0 ? high : low) = at;
    }
    return gap_across(box.axes * outside((low + high) / 2), capsule.radius);
}

// The widest gap along any separating axis.
Gap between_boxes(const Shape& a, const Shape& b) {
    const Vec3 offset = b.centre - a.centre;
    Gap widest{-kInfinity};
    const auto consider = [&](Vec3 axis) {
        const float apart = dot(offset, axis);
        // Distance of the centres along the axis, less what each box reaches along it: 5 apart
        // with reaches of 1 and 2 leaves 2.
        const float width =
            std::abs(apart) - dot(glm::abs(axis * a.axes), a.half) - dot(glm::abs(axis * b.axes), b.half);
        if (width > widest.width) widest = {width, apart < 0 ? -axis : axis};
    };
    for (int i = 0; i < 3; ++i) {
        consider(a.axes[i]);
        consider(b.axes[i]);
    }
    for (int i = 0; i < 9 && widest.width <= kContactGap; ++i) {
        // Crossed edges matter only while no face axis has separated the boxes; one separating
        // axis is enough for `first_touch`, even if its gap is below the true distance.
        const Vec3 axis = cross(a.axes[i / 3], b.axes[i % 3]);
        // Parallel edges have no usable cross product, and normalizing it would divide by almost
        // zero.
        if (dot(axis, axis) > kTiny) consider(glm::normalize(axis));
    }
    return widest;
}

}  // namespace

bool Shape::is_empty() const {
    if (!std::isfinite(centre.x + centre.y + centre.z + half.x + half.y + half.z + radius)) return true;
    // A box needs extent in two axes: 2 by 0 by 3 counts as a shape, 2 by 0 by 0 does not.
    return radius <= kTiny && (half.x > kTiny) + (half.y > kTiny) + (half.z > kTiny) < 2;
}

Bounds Shape::bounds() const {
    const Vec3 reach = glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z + radius;
    return {centre - reach, centre + reach};
}

std::optional<Entry> enter(const Shape& shape, const Ray& ray) {
    // A vector times the matrix applies its transpose, which undoes the rotation. Distances stay
    // valid only while the axes are of unit length and perpendicular.
    const Vec3 origin = shape.to_local(ray.origin), direction = ray.direction * shape.axes;
    auto entry = shape.is_round() ? enter_capsule(shape.half.y, shape.radius, origin, direction)
                                  : enter_box(shape.half, origin, direction);
    if (entry) entry->normal = shape.axes * entry->normal;
    return entry;
}

Gap gap_between(const Shape& a, const Shape& b) {
    if (!a.is_round()) return b.is_round() ? between_box_and_capsule(a, b) : between_boxes(a, b);
    if (b.is_round()) return between_capsules(a, b);
    const Gap reversed = between_box_and_capsule(b, a);
    return {reversed.width, -reversed.direction};
}

// Conservative advancement: two convex shapes cannot meet before the gap along a separating direction has closed.
std::optional<float> first_touch(Shape a, Vec3 travel, const Shape& b) {
    constexpr int kMostAdvances = 16;
    const Vec3 start = a.centre - travel;
    float fraction = 0;
    for (int i = 0; i < kMostAdvances && fraction <= 1; ++i) {
        a.centre = start + travel * fraction;
        const Gap gap = gap_between(a, b);
        if (gap.width <= kContactGap) return fraction;
        // The part of the travel that closes the gap: with a gap of 2 and 8 of travel straight at
        // it, the fraction grows by 0.25. If nothing closes it, the shapes cannot meet on this
        // way.
        const float closing = dot(travel, gap.direction);
        if (closing <= 0) break;
        fraction += gap.width / closing;
    }
    return {};
}

void Form::measure(Shape& shape, Vec3 scale) const {
    switch (kind) {
        case Kind::Box: shape.half = glm::abs(size) * scale / 2.0f; break;
        case Kind::Sphere: shape.radius = std::abs(size.x) * std::max({scale.x, scale.y, scale.z}); break;
        case Kind::Capsule: {
            const int next = (axis + 1) % 3, previous = (axis + 2) % 3;
            // Puts the capsule's own axis second, where the other routines expect it. Turning the
            // three in a cycle keeps their handedness.
            shape.axes = glm::mat3(shape.axes[previous], shape.axes[axis], shape.axes[next]);
            shape.radius = std::abs(size.x) * std::max(scale[next], scale[previous]);
            // The height includes both caps: height 2 and radius 0.5 leave a half length of 0.5. A
            // height below twice the radius makes a sphere.
            shape.half.y = std::max(std::abs(size.y) * scale[axis] / 2 - shape.radius, 0.0f);
            break;
        }
    }
}

}  // namespace holdover::physics
