#pragma once

#include <array>
#include <limits>

#include "engine/core/layers.h"
#include "engine/core/math.h"

namespace holdover {
class Camera;
}

namespace holdover::render {

class BakedLight;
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
    void add(const Bounds& box) {
        add(box.low);
        add(box.high);
    }
    float distance_to(Vec3 point) const { return distance(point, glm::clamp(point, low, high)); }
    // The box around this one once it has been moved.
    Bounds moved(const Mat4& transform) const;
};

// Left, bottom, right and top of a part of the picture, in clip space's x and y from -1 to 1.
using Window = Vec4;
constexpr Window kWholePicture{-1, -1, 1, 1};

// What one camera sees in one frame. Only its `window` shows: what lies outside it is covered by what comes after.
class View {
public:
    View(const Camera& camera, const Lighting& lighting, Window window = kWholePicture);

    const Lighting& lighting;
    // The sun's shadows that the scenery has baked for this view, if any.
    const BakedLight* shadows = nullptr;
    Mat4 to_clip;
    Vec3 eye, right, up, forward;
    bool orthographic;
    LayerMask layers;
    Window window;
    // The tangents of half the angles that a perspective view spans across and up, all of its picture.
    Vec2 spread;
    // The tangents of the angles from the forward axis to the window's left, bottom, right and top sides; the first
    // two are negative unless the window lies wholly to the right of or above the middle.
    Vec4 reach;

    // Whether the box may show in the window.
    bool sees(const Bounds& bounds) const;
    // Whether the box may reach into any of the picture, window or not.
    bool frames(const Bounds& bounds) const;
    // Unit planes through the eye of a perspective view, facing in: its window's left, right, bottom and top sides.
    std::array<Vec4, 4> sides() const;
    float depth_of(Vec3 point) const { return dot(point - eye, forward); }
    // How many pixels one unit covers there.
    float pixels_per_unit(Vec3 point) const;
    // How many pixels the box's diagonal covers, at its centre.
    float pixels_across(const Bounds& bounds) const { return length(bounds.size()) * pixels_per_unit(bounds.centre()); }

private:
    // The window's sides, then the whole picture's.
    std::array<Vec4, 6> planes_, whole_planes_;
    float near_plane_;
    float pixels_at_unit_depth_;
};

}  // namespace holdover::render
