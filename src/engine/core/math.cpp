/*
 * Helpers for angles, rotations and interpolation. Zero vectors, coinciding points and vertical
 * views have branches of their own, which avoid dividing by zero. from_euler and to_euler rely on
 * the same order of turns, so they must change together.
 */
#include "engine/core/math.h"

#include <fmt/core.h>

#include <glm/gtc/quaternion.hpp>

namespace holdover {

float wrap_angle(float degrees) {
    // fmod keeps the sign: -90 stays -90 and becomes 270.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360;
    // Rounding noise just below zero would otherwise read as a full turn.
    return wrapped > 360 - 1e-3f ? 0 : wrapped + 0.0f;
}

float signed_angle(float degrees) {
    // 190 gives -170; 540 gives -180, which is turned into 180.
    const float wrapped = std::remainder(degrees, 360.0f);
    return wrapped <= -180 ? 180 : wrapped;
}

Quat from_axis_angle(Vec3 axis, float degrees) {
    return glm::angleAxis(to_radians(degrees), unit(axis));
}

Quat from_euler(Vec3 degrees) {
    // Quaternions take half the angle.
    const Vec3 half = degrees * to_radians(0.5f);
    const Quat x(std::cos(half.x), std::sin(half.x), 0, 0);
    const Quat y(std::cos(half.y), 0, std::sin(half.y), 0);
    const Quat z(std::cos(half.z), 0, 0, std::sin(half.z));
    // The rightmost factor acts first.
    return y * x * z;
}

Vec3 to_euler(Quat rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    // m[2] is where forward ends up; this is its horizontal length.
    const float level = std::hypot(m[2].x, m[2].z);
    const float pitch = std::atan2(-m[2].y, level);
    // Looking straight up or down, yaw and roll are the same turn; it is reported as yaw.
    const bool vertical = level < 1e-4f;
    const float yaw = vertical ? std::atan2(-m[0].z, m[0].x) : std::atan2(m[2].x, m[2].z);
    const float roll = vertical ? 0 : std::atan2(m[0].y, m[1].y);
    return {wrap_angle(to_degrees(pitch)), wrap_angle(to_degrees(yaw)), wrap_angle(to_degrees(roll))};
}

Quat inverse_of(Quat rotation) {
    // Equals the inverse for unit quaternions only.
    return glm::conjugate(rotation);
}

Quat look_rotation(Vec3 forward, Vec3 up) {
    const Vec3 z = unit(forward);
    if (z == Vec3(0)) return {};
    Vec3 x = unit(cross(up, z));
    // `up` is parallel to `forward`, so another right axis is needed: looking straight up gives x
    // = (1, 0, 0).
    if (x == Vec3(0)) x = std::abs(z.x) < 0.9f ? unit(kRight - z * z.x) : unit(cross(kUp, z));
    return glm::quat_cast(glm::mat3(x, cross(z, x), z));
}

float yaw_of(Vec3 direction) {
    return wrap_angle(to_degrees(std::atan2(direction.x, direction.z)));
}

Vec3 unit(Vec3 vector) {
    const float size = length(vector);
    return size > 1e-6f ? vector / size : Vec3(0);
}

Vec3 move_towards(Vec3 from, Vec3 to, float max_distance) {
    const float remaining = distance(from, to);
    // The test for 0 matters when max_distance is negative.
    return remaining <= max_distance || remaining == 0 ? to : from + (to - from) * (max_distance / remaining);
}

float lerp(float from, float to, float t) {
    return from + (to - from) * clamp01(t);
}

Vec3 lerp(Vec3 from, Vec3 to, float t) {
    return from + (to - from) * clamp01(t);
}

float rotation_gap(Quat a, Quat b) {
    // q and -q are the same rotation, so the nearer counts.
    return std::min(length(a - b), length(a + b));
}

Quat lerp(Quat from, Quat to, float t) {
    t = clamp01(t);
    // A negative dot product means the long way round; negating `to` takes the short one.
    return glm::normalize(from * (1 - t) + to * (glm::dot(from, to) < 0 ? -t : t));
}

Color lerp(Color from, Color to, float t) {
    return {lerp(from.r, to.r, t), lerp(from.g, to.g, t), lerp(from.b, to.b, t), lerp(from.a, to.a, t)};
}

std::string to_text(Vec3 vector) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", vector.x, vector.y, vector.z);
}

}  // namespace holdover
