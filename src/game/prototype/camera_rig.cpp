/*
 * Turns finger drags into the aim of a camera rig. In each frame a sideways drag turns a pivot,
 * which swings the raw target hanging from it, while a vertical drag shifts that target's height.
 * The limits of the current location are applied next, then the trailing target closes part of its
 * gap, and the rig turns to face it. The zoom is separate and slides the camera itself between two
 * spots.
 */
#include "game/prototype/camera_rig.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "game/prototype/cover_runner.h"
#include "platform/log.h"

namespace holdover {
namespace {
constexpr float kTargetDistance = 5;
// The share of the gap that the trailing target closes in a frame.
constexpr float kTrailShare = 0.1f;
constexpr float kZoomSeconds = 0.7f;
constexpr float kBehind = 180;
}  // namespace

void CamRestrictions::describe(Fields& f) {
    f("leftlimit", leftlimit);
    f("rightlimit", rightlimit);
    f("toplimit", toplimit);
    f("bottomlimit", bottomlimit);
}

void ControllerScript::describe(Fields& f) {
    f("cam", cam);
    f("offsetx", offsetx);
    f("offsety", offsety);
    f.handler("zoomIn", this, &ControllerScript::zoomIn);
    f.handler("zoomOut", this, &ControllerScript::zoomOut);
    f.handler("ResetDumPoints", this, &ControllerScript::ResetDumPoints);
    f.handler("aimChar", this, &ControllerScript::aimChar);
    f.handler("getCamResScr", this, &ControllerScript::getCamResScr);
}

void ControllerScript::on_start() {
    // AnimControlScript passes the limits and the zoom calls through this reference, and skips
    // them while it is unset.
    obj = this;
    dummyobj = scene::create("targetPoint");
    dummyobj->set_position(point_ahead());
    init_target = scene::create("initPoint");
    init_target->set_position(point_ahead());
    dummyobj_2 = scene::create("rotationCenter");
    dummyobj_2->set_position(object().position());
    // From here on, turning the pivot carries the raw target round it, which is how follow_touches
    // makes it orbit.
    init_target->set_parent(dummyobj_2);

    hero = scene::find("player");
    finalcampoint = object().child("finalcampoint");
    initcampoint = object().child("initcampoint");
    // Records where the camera stands at the start, so that zoomOut can bring it back there.
    initcampoint->set_local_position(cam->object().local_position());
}

void ControllerScript::on_frame() {
    if (controlsActive) follow_touches();
    if (is_Cam_Restricted && cam_restrict_vals) CameraRestrictions();
    // With the raw target at rest, a gap of 10 units shrinks to 9 in one frame and 8.1 in the
    // next, so the motion slows as it closes and its speed depends on the frame rate.
    dummyobj->set_position(lerp(dummyobj->position(), init_target->position(), kTrailShare));
    object().look_at(dummyobj->position());
    if (AnimControlScript::obj && AnimControlScript::obj->isStand()) aimChar();
    log::info("limits ROT: {}", dummyobj_2->euler().y);
}

void ControllerScript::follow_touches() {
    // Each touch overwrites the one before, so with several fingers down the last in the list
    // decides.
    for (const Touch& touch : input::touches()) {
        xdiff = touch.delta.x;
        ydiff = touch.delta.y;
    }
    // At the default offsets, a drag of 100 pixels gives 3 units of height or 30 degrees of yaw.
    init_target->translate(kUp * (offsety * ydiff));
    dummyobj_2->rotate(kUp * (offsetx * xdiff));
    // Read after both moves, so that CameraRestrictions can replace just the height or the yaw and
    // write the rest back.
    positions = init_target->position();
    angless = init_target->euler();
}

// A value past a limit is set to that limit, so a drag stops at the edge instead of being refused
// as a whole.
void ControllerScript::CameraRestrictions() {
    const CamRestrictions& limits = *cam_restrict_vals;
    const auto set_height = [&](float height) {
        positions.y = height;
        init_target->set_position(positions);
    };
    const auto set_yaw = [&](float yaw) {
        angless.y = yaw;
        dummyobj_2->set_euler(angless);
    };
    if (init_target->position().y < limits.bottomlimit) set_height(limits.bottomlimit);
    if (init_target->position().y > limits.toplimit) set_height(limits.toplimit);

    const float yaw = dummyobj_2->euler().y;
    // Yaws above 180 count as the left side and those below as the right. With a left limit of 320
    // and a right limit of 40, a yaw of 300 becomes 320 and one of 60 becomes 40.
    if (yaw > kBehind && yaw < limits.leftlimit) set_yaw(limits.leftlimit);
    if (yaw < kBehind && yaw > limits.rightlimit) set_yaw(limits.rightlimit);
}

// Both targets land on one point, which leaves no gap to trail. The pivot is moved and turned
// before the raw target is placed, because it would otherwise carry its child off that point.
void ControllerScript::ResetDumPoints() {
    dummyobj->set_position(point_ahead());
    dummyobj_2->set_position(object().position());
    dummyobj_2->look_at(point_ahead());
    init_target->set_position(point_ahead());
}

void ControllerScript::aimChar() {
    hero->look_at(dummyobj->position());
}

void ControllerScript::zoomIn() {
    move_camera_to(*finalcampoint);
}

void ControllerScript::zoomOut() {
    move_camera_to(*initcampoint);
}

// The tween works in local space, so it still ends at the right spot if the rig turns or travels
// meanwhile.
void ControllerScript::move_camera_to(const Object& spot) {
    tween::move(cam->object(), {.all = spot.local_position(), .time = kZoomSeconds, .local = true});
}

Vec3 ControllerScript::point_ahead() const {
    return object().position() + object().forward() * kTargetDistance;
}

}  // namespace holdover
