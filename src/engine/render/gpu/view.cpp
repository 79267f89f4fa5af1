/*
 * Turns a camera and a window into the directions, pixel scale and clipping planes that decide
 * what is worth drawing. The constructor derives one set of planes for the window and one for the
 * whole picture, and the two box tests differ only in the set they use.
 */
#include "engine/render/gpu/view.h"

#include <glm/matrix.hpp>

#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace holdover::render {

Bounds Bounds::moved(const Mat4& transform) const {
    const Vec3 middle(transform * Vec4(centre(), 1));
    Vec3 reach;
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vec3(transform[axis])) * (size()[axis] / 2);
    return {middle - reach, middle + reach};
}

View::View(const Camera& camera, const Lighting& lighting, Window window)
    : lighting(lighting),
      to_clip(camera.projection() * camera.view_matrix()),
      eye(camera.object().position()),
      right(camera.object().right()),
      up(camera.object().up()),
      forward(camera.object().forward()),
      orthographic(camera.orthographic),
      layers(camera.drawn_layers()),
      window(window),
      spread(1 / camera.projection()[0][0], 1 / camera.projection()[1][1]),
      reach(window * Vec4(spread, spread)),
      near_plane_(camera.near_plane),
      pixels_at_unit_depth_(camera.pixels_per_unit_ahead()) {
    // In clip space a point is inside where x lies from -w to w, so each plane is a sum or
    // difference of two matrix rows.
    const Mat4 rows = glm::transpose(to_clip);
    for (int axis = 0; axis < 3; ++axis) {
        whole_planes_[2 * axis] = rows[3] + rows[axis];
        whole_planes_[2 * axis + 1] = rows[3] - rows[axis];
    }
    planes_ = whole_planes_;
    for (int axis = 0; axis < 2; ++axis) {
        // Keeps x >= left * w: a window from 0 to 1 keeps the right half. The depth planes stay
        // those of the whole picture.
        planes_[2 * axis] = rows[axis] - window[axis] * rows[3];
        planes_[2 * axis + 1] = window[axis + 2] * rows[3] - rows[axis];
    }
}

namespace {

bool inside_all(const std::array<Vec4, 6>& planes, const Bounds& bounds) {
    const Vec3 centre = bounds.centre();
    const Vec3 reach = bounds.size() / 2.0f;
    // Tests the box's corner furthest along the normal, so a box just past an edge may pass but
    // one that shows is not dropped.
    return std::ranges::all_of(planes, [&](const Vec4& plane) {
        return dot(Vec3(plane), centre) + dot(glm::abs(Vec3(plane)), reach) + plane.w >= 0;
    });
}

}  // namespace

bool View::sees(const Bounds& bounds) const {
    return inside_all(planes_, bounds);
}

bool View::frames(const Bounds& bounds) const {
    return inside_all(whole_planes_, bounds);
}

std::array<Vec4, 4> View::sides() const {
    std::array<Vec4, 4> sides;
    for (int side = 0; side < 4; ++side) sides[side] = planes_[side] / length(Vec3(planes_[side]));
    return sides;
}

// The near plane bounds the depth from below, so points beside or behind the eye do not divide by
// zero or turn negative.
float View::pixels_per_unit(Vec3 point) const {
    return orthographic ? pixels_at_unit_depth_ : pixels_at_unit_depth_ / std::max(depth_of(point), near_plane_);
}

}  // namespace holdover::render
