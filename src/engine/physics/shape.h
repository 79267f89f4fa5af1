#pragma once

#include <cstdint>
#include <glm/mat3x3.hpp>
#include <optional>

#include "engine/core/math.h"

// The geometry behind queries and triggers. It is in closed form, so it stays exact for far rays and flat boxes.
namespace holdover::physics {

struct Bounds {
    Vec3 low;
    Vec3 high;

    Bounds grown(Vec3 margin) const { return {low - margin, high + margin}; }
    Bounds joined(const Bounds& other) const { return {glm::min(low, other.low), glm::max(high, other.high)}; }
    // All that it covers while it moves by `offset`.
    Bounds swept(Vec3 offset) const { return joined({low + offset, high + offset}); }
    bool touches(const Bounds& other) const {
        return low.x <= other.high.x && low.z <= other.high.z && low.y <= other.high.y &&  //
               high.x >= other.low.x && high.z >= other.low.z && high.y >= other.low.y;
    }
    bool holds(const Bounds& other) const {
        return low.x <= other.low.x && low.z <= other.low.z && low.y <= other.low.y &&  //
               high.x >= other.high.x && high.z >= other.high.z && high.y >= other.high.y;
    }
};

// In world space: a box, or with a radius a capsule around the segment of half length `half.y` (a sphere if that is 0).
struct Shape {
    Vec3 centre;
    glm::mat3 axes{1};
    Vec3 half;
    float radius = 0;

    bool is_round() const { return radius > 0; }
    // A box that is flat in one axis is not empty.
    bool is_empty() const;
    Bounds bounds() const;
    Vec3 to_local(Vec3 point) const { return (point - centre) * axes; }
    bool operator==(const Shape&) const = default;
};

// A collider's own extents, before its object's pose and scale.
struct Form {
    enum class Kind : std::uint8_t { Box, Sphere, Capsule };

    Vec3 centre;
    // A box's size; a sphere's radius in x; a capsule's radius in x and height in y, along `axis`.
    Vec3 size{1};
    Kind kind = Kind::Box;
    std::uint8_t axis = 1;

    // Gives `shape`, placed with its object's axes, its extents at that scale.
    void measure(Shape& shape, Vec3 scale) const;
};

struct Entry {
    float distance = 0;
    Vec3 normal;
};

// Where a ray with a unit direction enters the shape; nothing if it starts inside.
std::optional<Entry> enter(const Shape& shape, const Ray& ray);

// How far apart two shapes are along `direction`, which points from the first to the second. Not positive if they
// touch.
struct Gap {
    float width = 0;
    Vec3 direction;
};
Gap gap_between(const Shape& a, const Shape& b);

// `a` has just moved by `travel` relative to `b`, to where it is now. The fraction of that way at which they first met.
std::optional<float> first_touch(Shape a, Vec3 travel, const Shape& b);

}  // namespace holdover::physics
