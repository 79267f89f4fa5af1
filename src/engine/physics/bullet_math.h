#pragma once

#include <LinearMath/btTransform.h>

#include "engine/physics/shape.h"

// Bullet's mathematics does not care about handedness, so values cross over unchanged.
namespace holdover::physics {

inline btVector3 to_bullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion to_bullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 from_bullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat from_bullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

inline btTransform frame_of(const Shape& shape) {
    const btMatrix3x3 rows(to_bullet(shape.axes[0]), to_bullet(shape.axes[1]), to_bullet(shape.axes[2]));
    return btTransform(rows.transpose(), to_bullet(shape.centre));
}

}  // namespace holdover::physics
