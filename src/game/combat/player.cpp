#include "game/combat/player.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "game/combat/cameras.h"
#include "game/combat/helpers.h"
#include "game/combat/melee.h"
#include "game/combat/tutorial_steps.h"
#include "game/combat/ui_control.h"
#include "game/missions/cover_movement.h"
#include "game/missions/disableplayer_ai.h"
#include "game/missions/move_ai.h"

namespace holdover {
namespace {

constexpr float kWholeLevel = 500;
// How near the move points are that `Checkcanmoves` switches.
constexpr float kMovePointReach = 5;
const Vec3 kScopeInView{0, 0, 10};
const Vec3 kScopeOutOfView{100, 0, 10};

// How long the body's clips take: rising out of cover into the aim view, dropping back, a reload and a swap of guns.
constexpr float kRiseSeconds = 0.8f;
constexpr float kRiseSettledAfter = 0.85f;
constexpr float kDropSettledAfter = 0.82f;
constexpr float kReloadSeconds = 1.7f;
constexpr float kSwapSettledAfter = 0.85f;
constexpr float kSwapSeconds = 1.15f;
constexpr float kSwapInAimViewSeconds = 1.85f;
// How long the HUD holds a rise or a drop to be a cover move under way, and a reload to be under way.
constexpr float kCoverMoveSeconds = 1;
constexpr float kReloadBlockSeconds = 3;
// A scope that was up comes back this far into a reload.
constexpr float kScopeBackAfterReload = 2.6f;
// Planting a bomb keeps the guns away and the controls off for this long.
constexpr float kPlantSeconds = 3;
// A breath comes this often, calm and fast.
constexpr float kCalmBreathSeconds = 3;
constexpr float kFastBreathSeconds = 2;

void place_scope(Vec3 position) {
    if (const ObjectRef overlay = UIcontrol::Mee->Crosshairimage) overlay->set_position(position);
}

}  // namespace

void Player::describe(Fields& f) {
    f("Playeranim", Playeranim);
    f("Weaponanim", Weaponanim);
    f("Fpssetup", Fpssetup);
    f("Maincam", Maincam);
    f("Cameraweapon", Cameraweapon);
    f("Followbulletsetup", Followbulletsetup);
    f("Meleesetup", Meleesetup);
    f("Tagetshootai", Tagetshootai);
    f("Knifeobj", Knifeobj);
    f("Bombobj", Bombobj);
    f("Totalguns", Totalguns);
    f("Playersoundsobj", Playersoundsobj);
    f("Spotenemy", Spotenemy);
    f("Campos", Campos);
    f("Bombcampos", Bombcampos);
    f("Bombcamclose", Bombcamclose);
    f("Deadcampos", Deadcampos);
    f("Spotcampos", Spotcampos);
    f("Movestring", Movestring);
    f("cover_yaw", cover_yaw_);
    f("run_yaw", run_yaw_);
    f("right_cover_shift", right_cover_shift_);
    f("run_shift", run_shift_);
    f.handler("Skidnow", this, &Player::Skidnow);
    f.handler("Skidtosmalldistance", this, &Player::Skidtosmalldistance);
    f.handler("Checkcanmoves", this, &Player::Checkcanmoves);
}

void Player::on_create() {
    Mee = this;
    Thiscollider = object().get<CapsuleCollider>();
}

void Player::on_start() {
    Initalrot = object().rotation();
    Disablefps();
    Idle();
    Initialhealth = kFullHealth;
    Health = Availableinitialhealth > 0 ? Availableinitialhealth : kFullHealth;
    temp = Health / kFullHealth;
    Armorhealth = Availablearmorhealth;
    if (Armorhealth <= 0) Armortemp = 0;
    draw_bars();
    if (Spotenemy) Spotenemy->set_active(false);
}

void Player::on_frame() {
    if (Isthrow && Opponentmelee::Meleeopponent && UIcontrol::Targetobjecttotrace) {
        if (const ObjectRef enemy = UIcontrol::Targetobjecttotrace->get<Checktargetposition>()->Targetobj)
            object().set_euler({0, yaw_of(enemy->position() - object().position()), 0});
    }
    if (input::key_held(Key::RightControl)) Dieanim();
}

Player::Pose Player::pose() const {
    return static_cast<Pose>(Playeranim->get_int("Animcount"));
}

void Player::set_pose(Pose pose) {
    Playeranim->set_int("Animcount", static_cast<int>(pose));
}

// A call left over from before a death or a spotting does not stand him up again.
void Player::Idle() {
    if (pose() != Pose::CoverLeft && !has_lost()) {
        set_pose(at_left_cover() ? Pose::CoverLeft : Pose::CoverRight);
        if (!at_left_cover()) Weaponanim->cross_fade("Right_Idle");
        Changepositionofanim(at_left_cover() ? 0 : right_cover_shift_);
        if (Isrunning) {
            Changepos();
            Isrunning = false;
            Scalein();
        }
        if (const auto mover = object().get<AIMOVE>()) mover->set_enabled(false);
        Camfollow::Mee->Enableisreset();
        after(0.1f, &Player::Changeplayerrotation);
        Changerotaionofanim(cover_yaw_);
        Checkwaypoints::Mee->Checkwaypointsfunc();
    }
    Playersounds::Mee->Normalbreathsound();
}

void Player::Run() {
    if (pose() == Pose::Run) return;
    // One of these, left over from the last cover, would end the run halfway. A throw under way ends here, as the
    // cancelled hand-back would have ended it.
    cancel(&Player::Idle, &Player::Hideit, &Player::Setanimcount, &Player::Changeplayerrotation);
    if (!Isrunning) {
        Scaleout();
        hide_target_icons();
        Isrunning = true;
        Isthrow = false;
        show_guns(true);
    }
    set_pose(Pose::Run);
    Randomcamval = random::below(0, static_cast<int>(Campos.size()));
    if (const auto mover = object().get<AIMOVE>()) mover->set_enabled(true);
    Changerotaionofanim(run_yaw_);
    withdraw_melee_offer();
    Changepositionofanim(run_shift_);
    Playersounds::Mee->Footstepssound();
}

void Player::Skidnow() {
    set_pose(Pose::Skid);
}

void Player::Skidtosmalldistance() {
    set_pose(Pose::ShortSkid);
}

// A finger resting on Fire asks every frame; a rise that is under way is left to finish.
void Player::Dockmove() {
    UIcontrol::Mee->Isdocking = true;
    cancel(&Player::Isdockfalse);
    if (is_aiming())
        Disablefps();
    else if (!is_rising())
        Enablefps();
}

bool Player::is_rising() const {
    return is_pending(&Player::Nowenablefps);
}

// Rises out of cover; the aim rig takes over once the animation has played. A rise still due from a reload does not
// bring up a player who has fallen or been spotted since.
void Player::Enablefps() {
    if (has_lost()) return;
    after(kRiseSeconds, &Player::Nowenablefps);
    set_pose(Pose::Rise);
    cancel(&Player::Idle);
    after(kRiseSettledAfter, &Player::Idle);
    withdraw_melee_offer();
    UIcontrol::Mee->play_sound(UIcontrol::Mee->Playerdownsound);
    UIcontrol::Mee->Helipadoutside();
}

void Player::Nowenablefps() {
    if (has_lost()) return;
    show_aim_cameras(true);
    hide_target_icons();
    Fpssetup->set_position(object().position() + kUp * kEyeHeight);
    Fpssetup->set_active(true);
    Maincam->set_active(false);
    UIcontrol::Mee->Control->set_active(false);
    place_scope(kScopeInView);
    start(UIcontrol::Mee->MakeIsfps());
    after(kCoverMoveSeconds, &Player::Isdockfalse);
    withdraw_melee_offer();
    Scaleout();
    complete_tutorial_step<Level1help>(2);
    Hideweapon(true, 0);
}

void Player::Disablefps() {
    after(0, &Player::Nowdisablefps);
    set_pose(Pose::Drop);
    if (!Isplayerdead) after(kDropSettledAfter, &Player::Idle);
    after(kCoverMoveSeconds, &Player::Isdockfalse);
    UIcontrol::Mee->play_sound(UIcontrol::Mee->Playerdownsound);
    UIcontrol::Mee->Helipadinside();
}

void Player::Nowdisablefps() {
    Fpssetup->set_active(false);
    Maincam->set_active(true);
    UIcontrol::Mee->Control->set_active(true);
    place_scope(kScopeOutOfView);
    Scalein();
}

void Player::show_aim_cameras(bool shown) {
    Fpssetup->child("Weapon Camera")->set_active(shown);
    Fpssetup->child("Weapon Camera/Cameraweapon")->set_active(shown);
}

void Player::Isdockfalse() {
    UIcontrol::Mee->Isdocking = false;
}

// A gun that finishes its reload after a fall or a spotting leaves him as he lies.
void Player::Reload() {
    if (has_lost()) return;
    if (is_aiming()) {
        Disablefps();
        after(kReloadSeconds, &Player::Enablefps);
        if (UIcontrol::Mee->Iszoomclicked) start(UIcontrol::Mee->Zoomnow(kScopeBackAfterReload));
    }
    set_pose(Pose::Reload);
    cancel(&Player::Idle);
    after(kReloadSeconds, &Player::Idle);
    UIcontrol::Mee->Isreloading = true;
    after(kReloadBlockSeconds, &Player::Reloadfalse);
}

void Player::Reloadfalse() {
    UIcontrol::Mee->Isreloading = false;
}

Routine Player::Swapweapon() {
    if (!Isrunning && Maincam->active_self()) {
        co_await next_frame();
        set_pose(at_left_cover() ? Pose::SwapLeft : Pose::SwapRight);
        after(kSwapSettledAfter, &Player::Idle);
        co_await seconds(kSwapSeconds);
    } else if (!Isrunning) {
        co_await seconds(kSwapInAimViewSeconds);
        if (!Isrunning && UIcontrol::Mee->Isdocking) Enablefps();
    }
    UIcontrol::Mee->Isswaping = false;
}

void Player::Hideweapon(bool status, float timeval) {
    if (!Isthrow) set_pose(Pose::PutAway);
    Enablevalue = status;
    cancel(&Player::Hideit);
    after(timeval, &Player::Hideit);
}

void Player::Hideit() {
    show_guns(Enablevalue);
    if (Enablevalue) {
        Idle();
        complete_tutorial_step<Level2help>(3);
    }
    Isthrow = false;
}

void Player::show_guns(bool shown) {
    Totalguns->set_active(shown);
    Weaponanim->object().set_active(shown);
    if (!shown) return;
    Bombobj->set_active(false);
    Knifeobj->set_active(false);
}

// The guns hang on the body's sockets, so they follow these two.
void Player::Changepositionofanim(float Value) {
    Object& model = Playeranim->object();
    model.set_local_position({Value, model.local_position().y, model.local_position().z});
}

void Player::Changerotaionofanim(float Value) {
    Object& model = Playeranim->object();
    model.set_local_euler({model.local_euler().x, Value, model.local_euler().z});
}

void Player::Changeplayerrotation() {
    object().set_rotation(Initalrot);
}

void Player::Scalein() {
    set_volume(0.25f, 1, -0.25f);
}

void Player::Scaleout() {
    set_volume(0.5f, 2, 0.45f);
}

void Player::set_volume(float radius, float height, float aim_height) {
    Thiscollider->set_size(radius, height);
    Thiscollider->set_center({0, height / 2 - 1, 0});
    const Vec3 aim_point = Tagetshootai->local_position();
    Tagetshootai->set_local_position({aim_point.x, aim_height, aim_point.z});
}

void Player::Changepos() {
    for (const auto& enemy : owners_near<MoveAI>(object().position(), kWholeLevel, "Enemy")) enemy->Changepos();
}

void Player::Checkcanmoves(bool Enablestatus) {
    for (const char* tag : {"CanmoveLeft", "CanmoveRight"})
        for (const auto& point : owners_near<Disablecollider>(object().position(), kMovePointReach, tag))
            Enablestatus ? point->Enablecanmove() : point->Disablecanmove();
}

void Player::Bombplant() {
    show_guns(false);
    set_pose(Pose::Plant);
    Isbombplanting = true;
    after(kPlantSeconds, &Player::Bombplanted);
    UIcontrol::Mee->Disablecontrols();
}

void Player::Bombplanted() {
    show_guns(true);
    Idle();
    Isbombplanting = false;
    Camfollow::Mee->Resetcamera1();
}

void Player::Enablefollowbullet() {
    Followbulletsetup->set_parent({});
    Followbulletsetup->set_active(true);
    place_scope(kScopeOutOfView);
    show_aim_cameras(false);
    tween::stop(UIcontrol::Mee->Bloodimage);
    tween::fade(UIcontrol::Mee->Bloodimage, {.a = 0, .time = 0.01f});
    Hidelowhealth();
}

void Playersounds::describe(Fields& f) {
    f("Normalbreath", Normalbreath);
    f("Fastbreath", Fastbreath);
    f("Footsteps", Footsteps);
    f("Slide", Slide);
    f.handler("Fastbreathsound", this, &Playersounds::Fastbreathsound);
    f.handler("Slidesound", this, &Playersounds::Slidesound);
}

void Playersounds::play(const Asset<AudioClip>& clip, bool loop) {
    cancel_all();
    play_on(object(), clip, loop);
}

void Playersounds::Normalbreathsound() {
    if (is_pending(&Playersounds::Normalbreathsound)) return;
    play(Normalbreath, false);
    after(kCalmBreathSeconds, &Playersounds::Normalbreathsound);
}

void Playersounds::Fastbreathsound() {
    play(Fastbreath, false);
    after(kFastBreathSeconds, &Playersounds::Fastbreathsound);
}

void Playersounds::Footstepssound() {
    play(Footsteps, true);
}

void Playersounds::Slidesound() {
    play(Slide, false);
}

}  // namespace holdover
