/*
 * Runs the hero from cover to cover and switches its poses. startRun picks a location and raises
 * the run flag, LoopRunChecks steps towards it frame by frame, and arrive settles hero and rig
 * there and hands over the new limits. The rig's limits are off during the run, since they belong
 * to the location being left. The standing pose lives in an animator flag that isStand reads back,
 * and changing it also zooms the rig.
 */
#include "game/prototype/cover_runner.h"

#include "engine/anim/animator.h"
#include "engine/scene/scene.h"
#include "game/prototype/camera_rig.h"
#include "game/prototype/shooting.h"
#include "platform/log.h"

namespace holdover {
namespace {

constexpr const char* kAimingState = "Base Layer.FireIdle[R-Cover]";
constexpr float kStandingYaw = 90;
// Both are per frame: the hero's stride, and the share of the gap that the rig closes.
constexpr float kStride = 0.1f;
constexpr float kFollowShare = 0.1f;

void take_pose(Object& object, const Object& place) {
    object.set_position(place.position());
    object.set_rotation(place.rotation());
}

}  // namespace

void AnimControlScript::describe(Fields& f) {
    f("CharLocs", CharLocs);
    f("CamLocs", CamLocs);
    f("waves", waves);
    f("current_wave", current_wave);
    f.handler("startRun", this, &AnimControlScript::startRun);
    f.handler("StandAndAim", this, &AnimControlScript::StandAndAim);
    f.handler("HideDown", this, &AnimControlScript::HideDown);
    f.handler("FireOnce", this, &AnimControlScript::FireOnce);
}

void AnimControlScript::on_start() {
    obj = this;
    camcontroller = scene::find("CamController");
    anim = object().get<Animator>();
    main_char = object().parent();
    runstarted = false;
    // c_index is still 0, so the rig begins with the limits of the first location.
    hand_over_limits();
}

void AnimControlScript::on_frame() {
    LoopAnimChecks();
    LoopRunChecks();
}

void AnimControlScript::startRun(const std::string& dir) {
    // A call during a run is ignored, so the target cannot change midway. Without locations the
    // lookups at the end would be out of range.
    if (runstarted || location_count() == 0) return;
    log::info("In this");
    HideDown();
    // Clears the yaw that LoopAnimChecks holds while the hero stands. HideDown has to come first,
    // or that check would turn the model again.
    object().set_local_euler({});
    runstarted = true;
    anim->set_bool("StartRun", true);

    // Finds the current wave's range, from first up to but not including end. With waves of 3 and
    // 2 locations and current_wave at 2, first is 3 and end is 5, so the index stays between 3 and
    // 4.
    int first = 0, end = 0;
    for (int wave = 0; wave < current_wave && wave < std::ssize(waves); ++wave) {
        first = end;
        end += waves[wave];
    }
    if (dir == "right" && nxt_index < std::min(end, location_count()) - 1)
        ++nxt_index;
    else if (dir == "left" && nxt_index > first)
        --nxt_index;
    targett = CharLocs[nxt_index];
    targett_cam = CamLocs[nxt_index];
}

void AnimControlScript::StandAndAim() {
    anim->set_bool("StandToAim", true);
    if (ControllerScript::obj) ControllerScript::obj->zoomIn();
}

void AnimControlScript::HideDown() {
    anim->set_bool("StandToAim", false);
    if (ControllerScript::obj) ControllerScript::obj->zoomOut();
}

void AnimControlScript::FireOnce() {
    log::info("{}", static_cast<int>(std::hash<std::string>()(anim->state_name())));
    if (!anim->is_in(kAimingState)) return;
    anim->set_bool("FireOnce", true);
    if (ShootControls::obj) ShootControls::obj->Shott();
}

bool AnimControlScript::isStand() const {
    return anim->get_bool("StandToAim");
}

float AnimControlScript::StandCount() const {
    return anim->get_float("StandComplete");
}

void AnimControlScript::LoopAnimChecks() {
    if (isStand()) {
        const Vec3 angles = object().local_euler();
        object().set_local_euler({angles.x, kStandingYaw, angles.z});
    }
    // The flag is lowered once the animator reports the shot as complete; otherwise it would stay
    // up after a single shot.
    if (anim->get_float("FireComplete") >= 1) anim->set_bool("FireOnce", false);
}

void AnimControlScript::LoopRunChecks() {
    if (!runstarted) return;
    const Vec3 way = targett->position() - main_char->position();
    direction = unit(way);
    // Within one stride another step could overshoot. From 0.25 units away, two steps leave 0.15
    // and then 0.05, and the next frame arrives.
    if (length(way) <= kStride) return arrive();

    main_char->set_position(main_char->position() + direction * kStride);
    main_char->look_at(targett->position());
    CamFollowChar();
    ControllerScript::is_Cam_Restricted = false;
}

void AnimControlScript::CamFollowChar() {
    camcontroller->set_position(lerp(camcontroller->position(), targett_cam->position(), kFollowShare));
}

// The rig closes a tenth of its gap per frame and may still lag when the hero gets there, so both
// poses are set outright. ResetDumPoints must follow, as it places the targets from the rig's new
// pose, and c_index must change before the limits are looked up.
void AnimControlScript::arrive() {
    anim->set_bool("StartRun", false);
    runstarted = false;
    take_pose(*main_char, *targett);
    take_pose(*camcontroller, *targett_cam);
    if (ControllerScript::obj) ControllerScript::obj->ResetDumPoints();
    ControllerScript::is_Cam_Restricted = true;
    c_index = nxt_index;
    hand_over_limits();
}

void AnimControlScript::hand_over_limits() {
    // The rig tests this reference before it applies limits, so a location without any leaves the
    // view unrestricted.
    if (ControllerScript::obj && c_index < location_count())
        ControllerScript::obj->cam_restrict_vals = CamLocs[c_index]->get<CamRestrictions>();
}

// Both lists are read with the same index, so the shorter one counts: 5 hero poses and 4 rig poses
// make 4 locations.
int AnimControlScript::location_count() const {
    return static_cast<int>(std::min(CharLocs.size(), CamLocs.size()));
}

}  // namespace holdover
