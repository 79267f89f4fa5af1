/*
 * Turns a camera's placement and lens settings into matrices, point conversions and rays, settles
 * which layers it draws, and measures how large things look. The conversions and the projection
 * share half_extent, half the view's size at a given distance, so they agree with each other.
 * Screen points go through viewport points, scaled by the screen's size. Layer sharing and the
 * gauge walk the running cameras; the gauge copies what it needs when built, so it must be rebuilt
 * after cameras move.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/screen.h"

namespace holdover {

void Camera::describe(Fields& f) {
    f("orthographic", orthographic);
    f("field_of_view", field_of_view);
    f("size", size);
    f("near_plane", near_plane);
    f("far_plane", far_plane);
    f("depth", depth);
    f.choice("clear", clear, {"sky", "color", "depth"});
    f("background", background);
    f("culling", culling);
    f("follows", follows);
}

// A follower's pass is only worth its cost while another camera draws between the two; otherwise the camera that it
// follows draws those layers itself, where they would land all the same.
bool Camera::takes_part() const {
    const Ref<Camera> leader = follows ? follows->get<Camera>() : Ref<Camera>();
    if (!leader || !leader->is_running()) return false;
    // Both comparisons are strict: between depths 1 and 10, a camera at 5 counts and one at 10
    // does not. A leader that draws before its follower leaves no room between them, so the answer
    // is false.
    return std::ranges::any_of(running(), [&](const Camera* other) {
        return other != this && other != leader.get() && other->depth > depth && other->depth < leader->depth;
    });
}

LayerMask Camera::drawn_layers() const {
    LayerMask drawn = culling;
    // takes_part() is true only with a running leader, so the lookup after it needs no check of
    // its own.
    if (follows) drawn.bits &= takes_part() ? follows->get<Camera>()->culling.bits : 0;
    for (const Camera* other : running())
        if (other->follows.get() == &object() && other->takes_part()) drawn.bits &= ~other->culling.bits;
    return drawn;
}

float Camera::aspect() const {
    return screen::aspect();
}

Vec2 Camera::half_extent(float ahead) const {
    const float half_height = orthographic ? size : ahead * std::tan(to_radians(field_of_view) / 2);
    return {half_height * aspect(), half_height};
}

Mat4 Camera::view_matrix() const {
    // translate() multiplies on the right, so a point is first moved by the camera's position and
    // then turned; the other order would swing the offset round.
    return glm::translate(glm::mat4_cast(inverse_of(object().rotation())), -object().position());
}

Mat4 Camera::projection() const {
    const Vec2 half = half_extent(near_plane);
    return orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, near_plane, far_plane)
                        : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, near_plane, far_plane);
}

float Camera::pixels_per_unit_ahead() const {
    // The matrix term is 1 / size, or 1 / tan(field_of_view / 2) in perspective, and clip space is
    // 2 high. Size 5 on 1000 rows gives 0.2 * 1000 / 2 = 100.
    return projection()[1][1] * screen::size().y / 2;
}

Vec3 Camera::world_to_viewport(Vec3 point) const {
    const Vec3 local = inverse_of(object().rotation()) * (point - object().position());
    const Vec2 half = half_extent(local.z);
    // A perspective view has no extent at distance 0, so this avoids a division by zero. Behind
    // the camera the extent is negative and the point comes out mirrored: check z before using x
    // and y.
    if (half.y == 0) return {0, 0, local.z};
    return {Vec2(local) / half * 0.5f + 0.5f, local.z};
}

Vec3 Camera::viewport_to_world(Vec3 point) const {
    const Vec3 local{(Vec2(point) * 2.0f - 1.0f) * half_extent(point.z), point.z};
    return object().position() + object().rotation() * local;
}

Vec3 Camera::world_to_screen(Vec3 point) const {
    return world_to_viewport(point) * Vec3(screen::size(), 1);
}

Vec3 Camera::screen_to_world(Vec3 point) const {
    return viewport_to_world(point / Vec3(screen::size(), 1));
}

Ray Camera::screen_ray(Vec2 pixel) const {
    const Vec2 across = (pixel / screen::size() * 2.0f - 1.0f) * half_extent(1);
    const Vec3 direction = orthographic ? kForward : unit(Vec3(across, 1));
    return {screen_to_world({pixel, near_plane}), object().rotation() * direction};
}

Ref<Camera> Camera::main() {
    for (Camera* camera : running())
        if (camera->object().tag == "MainCamera") return camera;
    return {};
}

std::vector<Ref<Camera>> Camera::all() {
    std::vector<Camera*> cameras = running();
    // Stable, so cameras of equal depth keep their running order.
    std::ranges::stable_sort(cameras, {}, &Camera::depth);
    return {cameras.begin(), cameras.end()};
}

ScreenGauge::ScreenGauge() {
    for (const Camera* camera : Camera::running()) {
        if (camera->orthographic) continue;
        const float slope = std::tan(to_radians(camera->field_of_view) / 2);
        const Vec2 half{slope * camera->aspect(), slope};
        eyes_.push_back({camera->object().position(), inverse_of(camera->object().rotation()), half,
                         screen::size().y / (2 * half.y), camera->far_plane, camera->culling});
    }
}

float ScreenGauge::pixels_across(Vec3 centre, float radius, int layer) const {
    float most = 0;
    for (const Eye& eye : eyes_) {
        if (!eye.culling.has(layer)) continue;
        const Vec3 local = eye.to_local * (centre - eye.position);
        // A ball counts until it lies wholly behind the camera or wholly beyond the far plane.
        if (local.z < -radius || local.z > eye.far_plane + radius) continue;
        // Generous at the edges: a ball's outline reaches a little past its centre's slope.
        const Vec2 reach = eye.half_slope * std::max(local.z, 0.0f) + radius * 1.5f;
        if (std::abs(local.x) > reach.x || std::abs(local.y) > reach.y) continue;
        // Radius 1 at distance 10 with 900 pixels per unit gives 2 * 900 / 10 = 180. Holding the
        // distance to at least the radius caps the result when the camera is inside the ball.
        most = std::max(most, 2 * radius * eye.pixels_per_unit_ahead / std::max(local.z, radius));
    }
    return most;
}

}  // namespace holdover
