#pragma once

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

// Space is left-handed: x right, y up, z forward. Angles are degrees. Vectors start as zero, rotations as none.
namespace holdover {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

using glm::cross;
using glm::distance;
using glm::dot;
using glm::length;

inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};

constexpr float kPi = 3.14159265358979f;
constexpr float to_radians(float degrees) {
    return degrees * (kPi / 180);
}
constexpr float to_degrees(float radians) {
    return radians * (180 / kPi);
}
constexpr float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
    Vec3 at(float distance) const { return origin + direction * distance; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 centre() const { return {x + width / 2, y + height / 2}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

// The angle in [0, 360).
float wrap_angle(float degrees);
// The angle in (-180, 180].
float signed_angle(float degrees);

// Euler angles are applied z, then x, then y. Positive pitch (x) looks down.
Quat from_euler(Vec3 degrees);
// Each angle in [0, 360).
Vec3 to_euler(Quat rotation);
Quat from_axis_angle(Vec3 axis, float degrees);
Quat inverse_of(Quat rotation);
// How far apart two rotations lie in their components, whichever sign each has: about half the angle between them, in
// radians, when that is small.
float rotation_gap(Quat a, Quat b);
// The rotation that points z along `forward`; none for a zero vector.
Quat look_rotation(Vec3 forward, Vec3 up = kUp);
float yaw_of(Vec3 direction);

// Zero stays zero.
Vec3 unit(Vec3 vector);
Vec3 move_towards(Vec3 from, Vec3 to, float max_distance);

// Interpolations; `t` is clamped to [0, 1]. Rotations take the short way and come out normalised.
float lerp(float from, float to, float t);
Vec3 lerp(Vec3 from, Vec3 to, float t);
Quat lerp(Quat from, Quat to, float t);
Color lerp(Color from, Color to, float t);

// "(1.0, 2.5, 0.0)", for the log.
std::string to_text(Vec3 vector);

}  // namespace holdover
