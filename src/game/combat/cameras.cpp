#include "game/combat/cameras.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/tween/tween.h"
#include "game/combat/helpers.h"
#include "game/combat/player.h"
#include "game/combat/tutorial_steps.h"
#include "game/combat/ui_control.h"
#include "game/missions/cover_movement.h"
#include "game/missions/finishinganim.h"
#include "game/missions/leveltarget.h"
#include "game/state/layers.h"
#include "game/state/ui_resolution_set.h"

namespace holdover {
namespace {

constexpr float kOrbitYawRange = 90;
// Degrees a pixel, for each unit of `xSpeed` and `ySpeed`.
constexpr float kOrbitGain = 0.005f;
constexpr float kDragRate = 15;
constexpr float kResetRate = 8;
constexpr float kHandOverRate = 2.5f;
// The cover camera keeps a clear line to this height above the player's centre.
constexpr float kShoulderHeight = 0.5f;
// A glide keeps this far from the player's body, from his centre up to the top of his head, so that one that passes
// him, as the bomb's escape does when he turns and runs back toward the camera, goes round him and not through him.
constexpr float kBodyClearance = 1.5f;
constexpr float kHeadHeight = 0.8f;
// Where the player lies after falling, from the centre of the standing body.
const Vec3 kFallenBody{0, -0.7f, -0.5f};
// What is there for play alone, and which a close-up leaves out as the cut-aways do.
constexpr LayerMask kForPlay = LayerMask::of(Layer::Markers, Layer::Badges);

constexpr float kAimYawRange = 100;
constexpr float kAimPitchRange = 50;

constexpr float kRecoilRecovery = 6;

// How much further a drag turns on this screen than on one of the reference shape. Taken when a camera starts.
float shape_factor(Vec2 reference) {
    return rounded_aspect(screen::aspect()) / rounded_aspect(reference.x / reference.y);
}

bool exceeds(Vec2 travel, float pixels) {
    return std::abs(travel.x) > pixels || std::abs(travel.y) > pixels;
}

// The same direction as `yaw`, as the number nearest `centre`.
float yaw_near(float yaw, float centre) {
    return centre + signed_angle(yaw - centre);
}

Object& player_body() {
    return Player::Mee->object();
}

// How far to the right of the player the cover camera sits.
float Camval(bool exchanged = false) {
    if (Leveltarget::Mee->Issnipermode) return 0.5f;
    return Player::Mee->at_left_cover() != exchanged ? 0.75f : -0.75f;
}

}  // namespace

void Initialcam::describe(Fields& f) {
    f("Targetlookobj", Targetlookobj);
    f("Timetofinish", Timetofinish);
}

void Initialcam::on_start() {
    after(Timetofinish, &Initialcam::Stopnewenable);
    UIcontrol::Mee->Disablecontrols();
    tween::move_along(object(), {.points = tween::path("Path1"), .time = Timetofinish, .ease = Ease::Linear});
}

void Initialcam::after_frame() {
    if (!Stopnow) object().look_at(Targetlookobj->position());
}

void Initialcam::Stopnewenable() {
    Stopnow = true;
    tween::stop(object());
    object().get<Camfollow>()->set_enabled(true);
    object().get<Movetothis>()->set_enabled(true);
    object().get<Camfollow>()->Setposnow();
    if (Level1help::Mee) Level1help::Mee->Checkhelp(1);
    if (Level2help::Mee) Level2help::Mee->Checkhelp(1);
}

void Camfollow::describe(Fields& f) {
    f("x", x);
    f("y", y);
    f("Speed", Speed);
    f("height", height_);
    f("distance", distance);
    f("distanceMin", distanceMin);
    f("distanceMax", distanceMax);
    f("yMinLimit", yMinLimit);
    f("yMaxLimit", yMaxLimit);
    f("DefaultRes", DefaultRes);
    f("RotateAmount", RotateAmount);
    f.handler("OrbitCamera", this, static_cast<void (Camfollow::*)()>(&Camfollow::OrbitCamera));
}

void Camfollow::on_start() {
    Multiplier = shape_factor(DefaultRes);
    play_culling_ = object().get<Camera>()->culling;
}

void Camfollow::on_enable() {
    if (Player::Mee) take_yaw_limits();
}

void Camfollow::on_disable() {
    Diff = 0;
    Isclicked = false;
}

// The player's yaw is taken as the number nearest the orbit's: read from 0 to 360, a player facing 350 degrees with
// the camera at 5 would have his camera swung round to a limit 105 degrees away by the first drag.
void Camfollow::take_yaw_limits() {
    const float yaw = yaw_near(player_body().euler().y, x);
    XMinlimit = yaw - kOrbitYawRange;
    Xmaxlimit = yaw + kOrbitYawRange;
}

void Camfollow::Setposnow() {
    x += player_body().euler().y;
    take_yaw_limits();
    Initialsetpos = true;
    after(1, &Camfollow::Disablenow);
}

// The orbit's angles already are the camera's, as the hand-over set it to them, and in the same turn of the compass as
// the yaw limits: read back from the camera they would come from 0 to 360 and could lie outside them.
void Camfollow::Disablenow() {
    Initialsetpos = false;
    UIcontrol::Mee->Enablecontrols();
}

void Camfollow::Enableisreset() {
    Isreset = true;
    after(0.2f, &Camfollow::Makeisresetfalse);
}

void Camfollow::on_frame() {
    const Player& player = *Player::Mee;
    if (player.has_lost() || game_time::scale() == 0) return;
    if (Level2help::Mee && Level2help::Mee->Helpcount < 4) return;

    for (const Touch& touch : input::touches()) {
        if (touch.phase == TouchPhase::Began && !player.Isrunning && !player.Isbombplanting && !player.Isbombplace) {
            Isclicked = true;
            Diff = 0;
            first_delta_ = touch.delta;
        }
        if (Isclicked) {
            if (exceeds(touch.delta - first_delta_, 0.45f)) Diff = kDragged;
            Rotatearound();
        }
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) {
            Isclicked = false;
            if (Level1help::Mee && !Level1help::Mee->Isnow) complete_tutorial_step<Level1help>(1);
        }
    }
}

void Camfollow::Rotatearound() {
    const float gain = kOrbitGain * Multiplier;
    for (const Touch& touch : input::touches()) {
        if (touch.delta == Vec2{}) continue;
        x = std::clamp(x + gain * xSpeed * distance * touch.delta.x, XMinlimit, Xmaxlimit);
        y = ClampAngle(y - gain * ySpeed * touch.delta.y, yMinLimit, yMaxLimit);
    }
    distance = std::clamp(distance - 5 * input::wheel_axis(), distanceMin, distanceMax);
    orbit(kDragRate);
    Resetpos = orbit_offset();
}

void Camfollow::OrbitCamera() {
    const Vec2 turn = input::pointer_axes() * RotateAmount;
    OrbitCamera(player_body().position(), turn.x, turn.y);
}

void Camfollow::OrbitCamera(Vec3 target, float y_rotate, float x_rotate) {
    object().rotate_around(target, kUp, y_rotate);
    object().rotate_around(target, -kRight, x_rotate);
    object().look_at(target);
}

// Read as signed, a camera pitched a little upward, at 350 degrees, stays so, rather than being clamped to the steepest
// look down.
float Camfollow::ClampAngle(float angle, float min, float max) {
    return std::clamp(signed_angle(angle), min, max);
}

// The aim view may have left the pitch beyond this camera's own limits.
Quat Camfollow::orbit_rotation() const {
    return from_euler({ClampAngle(y, yMinLimit, yMaxLimit), x, 0});
}

Vec3 Camfollow::orbit_offset() const {
    return {Camval(), height_, -distance};
}

Vec3 Camfollow::orbit_position() const {
    return player_body().position() + orbit_rotation() * orbit_offset();
}

void Camfollow::orbit(float rate) {
    turn_toward(object(), orbit_rotation(), rate);
    move_toward(object(), orbit_position(), rate);
}

void Camfollow::face(float yaw, float pitch) {
    x = yaw;
    y = pitch;
    object().set_rotation(orbit_rotation());
    object().set_position(orbit_position());
}

void Camfollow::Resetcamera() {
    orbit(kResetRate);
}

// Faces the orbit's angles at once, and glides behind the player along the level's line of advance, beyond where the
// last drag left the orbit. The step sideways is along the world's x, with the orbit's sign turned over.
void Camfollow::Resetcamera1() {
    take_yaw_limits();
    object().set_rotation(orbit_rotation());
    const Ref<Checkwaypoints> advance = Checkwaypoints::Mee;
    if (!advance || (advance->Playercount != 0 && advance->Playercount != 1)) return;
    const Vec3 base = orbit_rotation() * Resetpos + player_body().position() + kUp * height_;
    move_toward(object(), base + Vec3{Camval(true), 0, -distance * advance->direction()}, kHandOverRate);
}

void Camfollow::glide(ObjectRef anchor, float rate, Vec3 look_offset) {
    move_toward(object(), anchor->position(), rate);
    const Vec3 centre = player_body().position(), eye = object().position();
    const Vec3 body = centre + kUp * std::clamp(eye.y - centre.y, 0.0f, kHeadHeight);
    if (glm::distance(eye, body) < kBodyClearance) {
        const Vec3 away = eye - body;
        const Vec3 out = away == Vec3{} ? player_body().rotation() * -kForward : unit(away);
        object().set_position(body + out * kBodyClearance);
    }
    object().look_at(centre + look_offset);
}

// Every glide that applies takes its turn, in this order; the last one's view wins.
void Camfollow::after_frame() {
    const Player& player = *Player::Mee;
    if (player.Isrunning && !player.Isbombplanting && !player.Iscamclose)
        glide(player.Campos.at(player.Randomcamval), Speed);
    if (Isreset) Resetcamera();
    if (Initialsetpos) Resetcamera1();
    if (player.Isbombplanting) glide(player.Bombcampos, 2, -kUp);
    if (player.Isplayerdead) glide(player.Deadcampos, 7.5f, player_body().rotation() * kFallenBody);
    if (player.Iscamclose) glide(player.Bombcamclose, 5);
    if (player.Istimeout) glide(player.Spotcampos, 1);
    object().set_position(short_of_scenery(player_body().position() + kUp * kShoulderHeight, object().position()));
    // The close-ups of planting, of the escape and of a lost level are filmed as a cut-away would be: a move point
    // that the player has left has opened again behind him, and its marker would hang over the shot. Once the level's
    // clock has stopped for good, the run to the escape or the pick-up point is no longer his to steer either, and
    // would sweep past the marker of the cover he has just left.
    const Ref<Leveltarget> level = Leveltarget::Mee;
    const bool run_out = player.Isrunning && level && level->Stoptimer;
    const bool close_up = player.Isbombplanting || player.Iscamclose || player.has_lost() || run_out;
    object().get<Camera>()->culling = {close_up ? play_culling_.bits & ~kForPlay.bits : play_culling_.bits};
}

void Camrotate::describe(Fields& f) {
    f("Camweapon", Camweapon);
    f("Recoil", Recoil);
    f("DefaultRes", DefaultRes);
}

// The two views hand the direction back and forth, so ducking to reload does not lose the target.
void Camrotate::on_enable() {
    cancel_all();
    // The finger that raised the gun may still be down.
    Ishold = !input::touches().empty();
    Recoil->set_local_rotation({});
    if (!Camfollow::Mee || !Camfollow::Mee->enabled()) return;
    rotationX = Camfollow::Mee->x;
    rotationY = -Camfollow::Mee->y;
    const float ahead = yaw_near(player_body().euler().y, rotationX);
    minX = ahead + kAimYawRange;
    maxX = ahead - kAimYawRange;
    object().set_euler({-rotationY, rotationX, 0});
}

void Camrotate::on_start() {
    Multiplier = shape_factor(DefaultRes);
}

void Camrotate::on_disable() {
    Diff = 0;
    if (!Camfollow::Mee || !Camfollow::Mee->enabled() || !Player::Mee || !Leveltarget::Mee) return;
    Camfollow::Mee->face(rotationX, -rotationY);
}

float Camrotate::degrees_per_pixel() const {
    const float view = Camweapon->get<Camera>()->field_of_view;
    const bool fine_band = (view > 20 && view <= 30) || view <= 5;
    return Multiplier * (fine_band ? 0.02f : view / 200);
}

// Fingers on a paused game's panels, or on the replay of the last shot, do not turn the view behind them: it would
// swing round as soon as play resumed.
void Camrotate::after_frame() {
    if (Player::Mee->has_lost() || game_time::scale() == 0 || !Recoil->is_active()) return;
    for (const Touch& touch : input::touches()) {
        if (touch.phase == TouchPhase::Began) {
            Ishold = true;
            first_delta_ = touch.delta;
        }
        if (!Ishold) continue;
        cancel(&Camrotate::Makefalse);
        const Vec2 turn = touch.delta * degrees_per_pixel();
        rotationX = std::clamp(rotationX + turn.x, maxX, minX);
        rotationY = std::clamp(rotationY + turn.y, -kAimPitchRange, kAimPitchRange);
        Diff = exceeds(touch.delta * Multiplier - first_delta_, 0.2f) ? Camfollow::kDragged : 0;
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) after(1, &Camrotate::Makefalse);
    }
    if (Ishold) turn_toward(object(), from_euler({-rotationY, rotationX, 0}), rotationSpeed);
    turn_toward(*Recoil, object().rotation(), kRecoilRecovery);
}

void Knifecam::describe(Fields& f) {
    f("Lookobj", Lookobj);
}

void Knifecam::on_frame() {
    if (Lookobj)
        object().look_at(Lookobj->position());
    else
        game_time::set_scale(1);
}

void Finishcam::describe(Fields& f) {
    f("Objecttolook", Objecttolook);
    f("Camtoreach", Camtoreach);
    f("Lapobj", Lapobj);
    f("Bar", Bar);
    f("Serverlap", Serverlap);
    f("Serverlaptop", Serverlaptop);
    f("speed", speed);
}

void Finishcam::on_enable() {
    switch (Finishinganim::Mee ? Finishinganim::Mee->Settoshow : 0) {
        case 1: Lookcd(); break;
        case 2: Looklap(); break;
        case 3: Lookserver(); break;
    }
}

void Finishcam::after_frame() {
    if (Camtoreach && Camtoreach->active_self()) move_toward(object(), Camtoreach->position(), speed);
    if (Objecttolook) object().look_at(Objecttolook->position());
}

void Finishcam::Lookcd() {
    Objecttolook->set_active(false);
    Camtoreach->set_active(false);
    after(2, &Finishcam::Enablecd);
}

void Finishcam::Enablecd() {
    Objecttolook->set_active(true);
    Camtoreach->set_active(true);
}

void Finishcam::Looklap() {
    tween::rotate(Lapobj, {.x = 85, .time = 0.75f, .ease = Ease::Linear, .local = true});
    tween::scale(Bar, {.x = 1, .time = 2, .delay = 3, .ease = Ease::Linear});
}

void Finishcam::Lookserver() {
    tween::move(Serverlap, {.z = 1.04f, .time = 0.3f, .delay = 0.8f, .ease = Ease::Linear, .local = true});
    tween::rotate(Serverlaptop, {.x = -80, .time = 0.5f, .delay = 1.25f, .ease = Ease::Linear, .local = true});
    tween::scale(Bar, {.x = 1, .time = 2, .delay = 4, .ease = Ease::Linear});
}

}  // namespace holdover
