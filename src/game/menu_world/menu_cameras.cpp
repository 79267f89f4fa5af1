/*
 * Holds three independent ways to move a camera or its target. One creeps back and forth by
 * timers, one turns to face a target that the pointer drags, and one orbits a target under pointer
 * and wheel. The orbit keeps its angles and distance as its own state and rebuilds the object's
 * rotation and position from them after each frame.
 */
#include "game/menu_world/menu_cameras.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"

namespace holdover {
namespace {
// The ends of the drift along z. A full way of 0.2 takes 80 seconds, so 2 seconds cover about
// 0.005.
constexpr float kDriftFront = -1.2f, kDriftBack = -1.4f;
// A drift is turned round long before it arrives.
constexpr float kDriftSeconds = 80, kSecondsToTurn = 2;
constexpr float kOrbitStep = 0.02f;
constexpr float kWheelReach = 5;
constexpr float kTurn = 360;
}  // namespace

void camera::describe(Fields& f) {
    f("camPostion", camPostion);
    f("smooth", smooth);
}

// CamMoving and CamMoving2 queue each other, so the drift goes on for as long as the timers run.
void camera::CamMoving() {
    drift(kDriftBack, &camera::CamMoving2);
}

void camera::CamMoving2() {
    drift(kDriftFront, &camera::CamMoving);
}

void camera::drift(float z, void (camera::*then)()) {
    tween::move(camPostion, {.z = z, .time = kDriftSeconds, .ease = Ease::Linear});
    after(kSecondsToTurn, then);
}

void Newcam::on_frame() {
    // Turns before the target moves, so the camera follows a drag one frame later.
    object().look_at(Target->position());
    if (input::pointer_held()) Target->set_position(Vec3(input::pointer_position(), 0));
}

void Mouseorbit::describe(Fields& f) {
    f("target", target);
    f("distance", distance);
    f("xSpeed", xSpeed);
    f("ySpeed", ySpeed);
    f("yMinLimit", yMinLimit);
    f("yMaxLimit", yMaxLimit);
    f("distanceMin", distanceMin);
    f("distanceMax", distanceMax);
}

void Mouseorbit::on_start() {
    // Takes over the angles from the scene, so the orbit starts from the view that was set up
    // there. The y angle is the yaw, which is kept in x.
    x = object().euler().y;
    y = object().euler().x;
    rigidbody1 = object().get<Rigidbody>();
    // Keeps physics from turning an object whose rotation is set here.
    if (rigidbody1) rigidbody1->freeze_rotation = true;
}

void Mouseorbit::after_frame() {
    if (!target) return;
    // The yaw grows with the distance and the pitch does not: at the defaults, one unit of the
    // axis turns 120 * 5 * 0.02 = 12 degrees sideways but 2.4 up or down.
    x += input::pointer_axes().x * xSpeed * distance * kOrbitStep;
    y = ClampAngle(y - input::pointer_axes().y * ySpeed * kOrbitStep, yMinLimit, yMaxLimit);
    distance = std::clamp(distance - input::wheel_axis() * kWheelReach, distanceMin, distanceMax);
    if (const auto hit = physics::linecast(target->position(), object().position())) distance -= hit->distance;

    // The rotation comes first, because forward() on the next line depends on it.
    object().set_euler({y, x, 0});
    object().set_position(target->position() - object().forward() * distance);
}

// Takes off or adds one turn at most, then clamps: with limits of -20 and 80, 370 becomes 10, and
// -400 becomes -40 and then -20.
float Mouseorbit::ClampAngle(float angle, float min, float max) {
    if (angle < -kTurn) angle += kTurn;
    if (angle > kTurn) angle -= kTurn;
    return std::clamp(angle, min, max);
}

}  // namespace holdover
