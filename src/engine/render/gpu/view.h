#pragma once

#include <array>
#include <limits>

#include "engine/core/layers.h"
#include "engine/core/math.h"

namespace holdover {
class Camera;
}

namespace holdover::render {

class Lighting;

struct Bounds {
    Vec3 low{std::numeric_limits<float>::max()};
    Vec3 high{std::numeric_limits<float>::lowest()};

    bool empty() const { return low.x > high.x; }
    Vec3 centre() const { return (low + high) / 2.0f; }
    Vec3 size() const { return high - low; }
    void add(Vec3 point) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    float distance_to(Vec3 point) const { return distance(point, glm::clamp(point, low, high)); }
    // The box around this one once it has been moved.
    Bounds moved(const Mat4& transform) const;
};

// What one camera sees in one frame.
class View {
public:
    View(const Camera& camera, const Lighting& lighting);

    const Lighting& lighting;
    Mat4 to_clip;
    Vec3 eye, right, up, forward;
    bool orthographic;
    LayerMask layers;
    // The tangents of half the angles that a perspective view spans across and up.
    Vec2 spread;

    bool sees(const Bounds& bounds) const;
    // Unit planes through the eye of a perspective view, facing in: its left, right, bottom and top sides.
    std::array<Vec4, 4> sides() const;
    float depth_of(Vec3 point) const { return dot(point - eye, forward); }
    // How many pixels one unit covers there.
    float pixels_per_unit(Vec3 point) const;

private:
    std::array<Vec4, 6> planes_;
    float near_plane_;
    float pixels_at_unit_depth_;
};

}  // namespace holdover::render
