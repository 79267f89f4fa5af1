/*
 * Shows and sounds enemy gunfire. While bulleteffect is enabled it schedules volleys; each shot
 * takes a tracer from a small pool, sends Gunpos up the hierarchy so that PlayerShooting re-aims
 * the rig, and then detaches and activates the tracer. Disablenewbullet animates that tracer's
 * streak and switches it off again, which frees its slot. Disablebulletnow does the same kind of
 * retiring for a bullet with a body. Objects are reused by deactivating them, so the enable and
 * disable callbacks have to reset timers and state.
 */
#include "game/missions/tracers.h"

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/effects.h"
#include "engine/render/particles.h"
#include "game/combat/player.h"
#include "game/missions/hostages.h"
#include "game/missions/leveltarget.h"
#include "game/missions/move_ai.h"
#include "game/state/layers.h"

namespace holdover {
namespace {

constexpr float kMuzzleLineWidth = 0.015f;
constexpr float kMuzzleLineWidthSniping = 0.025f;
constexpr float kMuzzleLineTip = 0.001f;

constexpr float kVolleyPeriod = 3;
// Seconds after the start of the volley. Six shots share five slots, so the sixth reuses the first
// one's tracer: fired at 0.15 and lasting 0.25, it is gone by 0.4, well before 0.8.
constexpr float kVolleyShots[] = {0.15f, 0.25f, 0.35f, 0.5f, 0.65f, 0.8f};
constexpr float kFirstBounce = 0.25f;
constexpr float kSecondBounce = 0.5f;
constexpr float kSecondBounceAlwaysFiring = 0.65f;
constexpr float kBounceHeardWithin = 25;
constexpr float kBounceHeardWithinSniping = 30;
constexpr float kBounceFadeDistance = 5;

// Successive tracers step through a fan, a narrower one while the player aims.
struct Fan {
    // The widest value is tested before a step is added, so a tracer can overshoot it by less than
    // one step.
    float widest, restart;
};
constexpr Fan kAimViewFan{0.35f, -0.3f};
constexpr Fan kCoverViewFan{0.55f, -0.55f};
constexpr float kFanStep = 0.15f;

// A volley takes its tracers from the first five of the pool, in turn.
constexpr int kTracerSlots = 5;
constexpr float kTracerTime = 0.25f;
constexpr float kTracerRange = 100;
// The streak's own length, unless it meets the player's body first.
constexpr float kTracerLength = 98.4f;
// Only the player's layer and the ones above it: walls never cut a streak short.
constexpr LayerMask kTracerMask{~0u << Layer::Playerbody};
// The share of its flight that the streak covers at any moment.
constexpr float kStreakShare = 0.45f;
// Its width for each metre from the player: it has to show at the muzzle without filling the screen on arrival.
constexpr float kStreakWidthAiming = 0.008f;
constexpr float kStreakWidth = 0.014f;
constexpr float kThinnestStreak = 0.03f;
constexpr int kStreakPictures = 4;

constexpr float kBulletLife = 1.5f;
constexpr float kBulletLookAhead = 1.5f;
const Vec3 kBulletSize{1, 1, 10};

// The width is worked out separately for each end of the streak. At 10 metres it is 0.08 while the
// player aims and 0.14 otherwise; while he aims, the minimum of 0.03 takes over below 3.75 metres.
float streak_width_at(Vec3 point) {
    const Player& player = *Player::Mee;
    const float range = distance(point, player.object().position());
    return std::max(kThinnestStreak, range * (player.is_aiming() ? kStreakWidthAiming : kStreakWidth));
}

bool has_gone_for_hostage(Object& part) {
    const auto killer = part.root().get<HostageAI2>();
    return killer && killer->Activenow;
}

}  // namespace

void AIbulletdisable::describe(Fields& f) {
    f("Sitbullet", Sitbullet);
    f("Standbullet", Standbullet);
    f.handler("Checkit", this, &AIbulletdisable::Checkit);
}

// Starts with the standing muzzle whatever the posture; Checkit corrects it. Standbullet must be
// set, whereas Sitbullet may be null.
void AIbulletdisable::on_enable() {
    Standbullet->set_active(true);
}

void AIbulletdisable::on_disable() {
    object().set_position(object().root().position());
    for (const ObjectRef& muzzle : {Sitbullet, Standbullet})
        if (muzzle) muzzle->set_active(false);
}

// Needs a MoveAI on the root. Without a Sitbullet, a soldier who is not standing shows no muzzle
// at all.
void AIbulletdisable::Checkit() {
    const bool standing = object().root().get<MoveAI>()->Shootingstatus == MoveAI::Posture::Stand;
    if (Sitbullet) Sitbullet->set_active(!standing);
    Standbullet->set_active(standing);
}

void PlayerShooting::describe(Fields& f) {
    f("Gunsit", Gunsit);
    f("Gunstand", Gunstand);
    f("Defaultgun", Defaultgun);
    f("Sitgunpos", Sitgunpos);
    f("Standgunpos", Standgunpos);
    f.handler("Shoot", this, &PlayerShooting::Shoot);
    f.handler("DisableEffects", this, &PlayerShooting::DisableEffects);
}

void PlayerShooting::on_create() {
    gunParticles = object().get<ParticleSystem>();
    gunLine = object().get<LineRenderer>();
    const ObjectRef lamp = object().child("FaceLight");
    if (const auto gunLight = lamp ? lamp->get<Light>() : nullptr) gunLight->set_enabled(false);
}

bool PlayerShooting::is_kneeling() const {
    const auto brain = object().root().get<MoveAI>();
    return brain && brain->Shootingstatus == MoveAI::Posture::Sit;
}

// Models are compared with the chosen object, not by field, so one model may fill two fields
// without being switched off again.
void PlayerShooting::show_only(ObjectRef gun) {
    for (const ObjectRef& model : {Gunsit, Gunstand, Defaultgun})
        if (model) model->set_active(model == gun);
}

void PlayerShooting::Gunpos() {
    // This latches: once the killer has set off, later calls keep the default gun and leave the
    // rig where it is, even if Activenow goes back to false.
    Stopbullets = Stopbullets || has_gone_for_hostage(object());
    if (Stopbullets) return show_only(Defaultgun);

    const Vec3 target = Player::Mee->Tagetshootai->position();
    const bool kneeling = is_kneeling();
    const ObjectRef gun = kneeling ? Gunsit : Gunstand;
    show_only(gun);
    // The gun turns before the marker is read, so a marker that hangs on the gun is taken at its
    // new place. This object aims last because moving its parent moves the point it aims from.
    if (gun) gun->look_at(target);
    if (const ObjectRef marker = kneeling ? Sitgunpos : Standgunpos)
        object().parent()->set_position(marker->position());
    object().look_at(target);
}

// A rider never lowers his gun.
void PlayerShooting::on_disable() {
    const auto brain = object().root().get<MoveAI>();
    const bool rider = brain && brain->Isonhelicopter;
    show_only(!rider ? Defaultgun : is_kneeling() ? Gunsit : Gunstand);
}

// Runs once for each shot, through bulleteffect::Effect. It lights the line but does not put it
// out; that is left to DisableEffects.
void PlayerShooting::Bulleteffect() {
    if (gunParticles) gunParticles->play();
    if (gunLine) gunLine->set_enabled(true);
}

void PlayerShooting::Shoot() {
    if (!gunLine) return;
    gunLine->start_width = Leveltarget::Mee->Issnipermode ? kMuzzleLineWidthSniping : kMuzzleLineWidth;
    gunLine->end_width = kMuzzleLineTip;
}

void PlayerShooting::DisableEffects() {
    if (gunLine) gunLine->set_enabled(false);
}

void bulleteffect::describe(Fields& f) {
    f("Bulletobjs", Bulletobjs);
    f("Bulletbouncesouds", Bulletbouncesouds);
}

void bulleteffect::on_enable() {
    const Leveltarget& level = *Leveltarget::Mee;
    // These conditions are tested only on enabling. Volleys already scheduled go on until the
    // component is disabled.
    if (Player::Mee->Isplayerdead || level.Stoptimer || has_gone_for_hostage(object())) return;
    Rootmoveai = object().root().get<MoveAI>();
    const auto fire =
        Rootmoveai && Rootmoveai->Alwaysfire ? &bulleteffect::Shootbulletsthree : &bulleteffect::Shootbulletfour;
    (this->*fire)();
    // The first volley has just been fired directly, so the schedule begins a full period later:
    // volleys start at 0, 3 and 6 seconds.
    every(kVolleyPeriod, kVolleyPeriod, fire);
    if (const auto source = object().get<AudioSource>()) {
        source->min_distance = level.Issnipermode ? kBounceHeardWithinSniping : kBounceHeardWithin;
        // The fade distance is added to the near limit: 25 and 30 normally, 30 and 35 when
        // sniping.
        source->max_distance = source->min_distance + kBounceFadeDistance;
    }
}

// The tracers left the soldier's hierarchy when they were first fired.
void bulleteffect::on_destroy() {
    // A tracer that was never fired still has its parent and is left to the hierarchy; empty
    // entries are skipped.
    for (const ObjectRef& tracer : Bulletobjs)
        if (tracer && !tracer->parent()) tracer->destroy();
}

// The handle is taken by value, so the coroutine keeps its own copy across the wait, and it is
// tested afterwards because the object may be gone by then.
Routine bulleteffect::Disableit(ObjectRef object, float delay) {
    co_await seconds(delay);
    if (object) object->set_active(false);
}

void bulleteffect::Shootbulletsthree() {
    volley(kSecondBounceAlwaysFiring);
}

void bulleteffect::Shootbulletfour() {
    volley(kSecondBounce);
}

// The shot sound is started once for the whole volley, while tracers and muzzle effects are timed
// one by one. Without a brain the source keeps the clip it already has.
void bulleteffect::volley(float second_bounce) {
    if (const auto source = object().root().get<AudioSource>()) {
        if (Rootmoveai) source->clip = Rootmoveai->Shootsound;
        source->play();
    }
    for (const float delay : kVolleyShots) {
        after(delay, &bulleteffect::Shootnow);
        after(delay, &bulleteffect::Effect);
    }
    after(kFirstBounce, &bulleteffect::Playbouncesound);
    after(second_bounce, &bulleteffect::Playbouncesound);
}

void bulleteffect::Shootnow() {
    const int slots = std::min(kTracerSlots, static_cast<int>(Bulletobjs.size()));
    // The index moves on before use, so a full pool is taken in the order 1, 2, 3, 4, 0. The pool
    // must hold at least one tracer.
    i = i + 1 < slots ? i + 1 : 0;
    const Fan fan = Player::Mee->is_aiming() ? kAimViewFan : kCoverViewFan;
    // From 0 while the player aims, the values run 0.15, 0.3, 0.45, then jump to -0.3 and climb
    // again. The value carries over from one volley to the next.
    Divertvalue = Divertvalue < fan.widest ? Divertvalue + kFanStep : fan.restart;

    Object& tracer = *Bulletobjs[i];
    // A tracer still in flight is not restarted; the shot is dropped, though slot and fan have
    // already moved on.
    if (tracer.active_self()) return;
    // The gun turns to where the player is now before each streak leaves, not only on its own schedule: a streak
    // aimed where he stood up to a second ago would fly past a player who has just risen or ducked.
    send_up(object(), msg::Gunpos{});
    // Detached, the streak no longer swings or moves with the soldier during its flight.
    tracer.set_parent({});
    tracer.set_position(object().position());
    tracer.set_euler(object().euler());
    // It measures its streak along the aim as it comes on, and is only then turned out into the fan.
    tracer.set_active(true);
    // Pitch and yaw change by the same amount in opposite signs, so the fan opens along a
    // diagonal.
    tracer.set_euler(object().euler() + Vec3(-Divertvalue, Divertvalue, 0));
}

// Needs a PlayerShooting on the direct parent.
void bulleteffect::Effect() {
    object().parent()->get<PlayerShooting>()->Bulleteffect();
}

void bulleteffect::Playbouncesound() {
    const auto source = object().get<AudioSource>();
    // A bounce that falls due while the previous one is still sounding is dropped, not restarted.
    if (source && !source->is_playing()) source->play(random::pick(Bulletbouncesouds));
}

void Disablenewbullet::on_create() {
    const ObjectRef streak = object().child("ingame bullet");
    Ingamebullet = streak->get<LineRenderer>();
    object().layer = streak->layer = Layer::Sensors;
    for (int number = 1; number <= kStreakPictures; ++number)
        Tex.push_back(Asset<Sprite>::named("fx/Bulletyellow" + std::to_string(number)));
}

// Runs inside the set_active call in Shootnow, so position and aim must be set before it. A hit on
// an object with another name leaves the full length.
void Disablenewbullet::on_enable() {
    const auto hit = physics::raycast({object().position(), object().forward()}, kTracerRange, kTracerMask);
    const bool on_player = hit && (hit->object->name == "Player_backup" || hit->object->name == "Playercollider");
    scalevalue = on_player ? hit->distance : kTracerLength;
    age_ = 0;
    Ingamebullet->points.clear();
    Ingamebullet->sprite = Tex[random::below(1, kStreakPictures)];
    after(kTracerTime, &Disablenewbullet::Makedisable);
}

void Disablenewbullet::on_frame() {
    age_ += game_time::delta();
    // Runs from 0 to 1.45, so that the tail, 0.45 behind, also reaches the end. On a 20 metre
    // flight, halfway through its time, front is 0.725: the tip is at 14.5 metres and the tail at
    // 5.5. Clamping makes the streak grow out of the muzzle and shrink into its end.
    const float front = age_ / kTracerTime * (1 + kStreakShare);
    // Read afresh each frame because the tracer is turned into the fan only after on_enable has
    // run.
    const Ray flight{object().position(), object().forward()};
    const Vec3 tail = flight.at(scalevalue * clamp01(front - kStreakShare));
    const Vec3 tip = flight.at(scalevalue * clamp01(front));
    Ingamebullet->points = {tail, tip};
    Ingamebullet->start_width = streak_width_at(tail);
    Ingamebullet->end_width = streak_width_at(tip);
}

void Disablenewbullet::Makedisable() {
    object().set_active(false);
}

void Disablebulletnow::on_enable() {
    after(kBulletLife, &Disablebulletnow::Makedisable);
    // Polls every physics step alongside the trigger; whichever of the ray, the trigger and the
    // timer comes first retires the bullet.
    every(0, game_time::kFixedStep, &Disablebulletnow::Late);
    const auto box = object().get<BoxCollider>();
    box->set_size(kBulletSize);
    box->set_center({});
}

void Disablebulletnow::on_disable() {
    cancel_all();
    // The body is on the parent and outlives the deactivation, so its speed is cleared lest the
    // next use start with it.
    if (const auto body = object().parent()->get<Rigidbody>()) body->set_velocity({});
}

void Disablebulletnow::on_trigger_enter(Collider& other) {
    // The sensors round enemies' heads are triggers too and must not stop a bullet.
    if (other.object().name != "Enemychecker") Makedisable();
}

void Disablebulletnow::Late() {
    if (physics::raycast({object().position(), -object().up()}, kBulletLookAhead)) Makedisable();
}

// Switches off the whole bullet, not just this child, which in turn brings on on_disable and its
// cleanup.
void Disablebulletnow::Makedisable() {
    object().parent()->set_active(false);
}

}  // namespace holdover
