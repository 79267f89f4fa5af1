/*
 * Flies helicopters with tweens and ties people to them. Helimove starts its rider's object, then
 * keeps rescheduling its own next flight. The rider's Helienemy holds him at his seat and passes
 * his fate back to Helimove: first a stop, then the flight out and removal. Heliwing keeps a rotor
 * turning by chaining one tween to the next, and Airlift carries the player's rig along.
 */
#include "game/missions/helicopters.h"

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/nav/nav_agent.h"
#include "engine/tween/tween.h"
#include "game/combat/player.h"
#include "game/missions/scene_effects.h"

namespace holdover {
namespace {

constexpr float kFlightTime = 4;
constexpr float kSwingTime = 2;
constexpr int kWidestSwing = 10;
// Counted from the start of one flight to the start of the next. With 4 seconds in the air, the
// helicopter hangs at its point for about 4 to 9 seconds.
constexpr int kShortestHover = 8;
constexpr int kLongestHover = 13;
// Longer than kFlightTime, so the helicopter reaches its way out a second before it is destroyed.
constexpr float kRemovalDelay = 5;

void fly(Object& helicopter, Vec3 to) {
    tween::move(helicopter, {.all = to, .time = kFlightTime, .ease = Ease::InOutBack});
}

Ref<Helimove> pilot_of(ObjectRef helicopter) {
    return helicopter ? helicopter->get<Helimove>() : nullptr;
}

}  // namespace

void Helienemy::describe(Fields& f) {
    f("Enemypos", Enemypos);
    f("Helicopterobject", Helicopterobject);
}

void Helienemy::on_start() {
    // The seat decides where he is, so his agent must not steer him as well.
    if (const auto agent = object().get<NavAgent>()) agent->set_enabled(false);
}

void Helienemy::after_frame() {
    if (Enemypos) object().set_position(Enemypos->position());
}

void Helienemy::on_disable() {
    if (const auto pilot = pilot_of(Helicopterobject)) pilot->Finalpointtoreach();
}

void Helienemy::Stophelicoptermove() {
    if (const auto pilot = pilot_of(Helicopterobject)) pilot->Stopmove();
}

void Helimove::describe(Fields& f) {
    f("Helienemyobj", Helienemyobj);
    f("Finalpoint", Finalpoint);
    f("Helixback", Helixback);
    f("Helixtop", Helixtop);
    f("Movepoints", Movepoints);
}

void Helimove::on_start() {
    Helienemyobj->set_active(true);
    // Must be read before the first Movenow, which swings the nose around this heading and back to
    // it.
    start_yaw_ = object().local_euler().y;
    Movenow();
    if (const auto engine = object().get<AudioSource>()) engine->play();
}

void Helimove::Movenow() {
    fly(object(), random::pick(Movepoints)->position());
    const auto swing = [&](float yaw, float delay) {
        tween::rotate(object(), {.y = yaw, .time = kSwingTime, .delay = delay, .ease = Ease::InOutBack, .local = true});
    };
    // The nose swings away during seconds 0 to 2 and comes back during seconds 4 to 6. Both are
    // over before the earliest next Movenow at 8, so the swings of two flights do not overlap.
    swing(start_yaw_ + static_cast<float>(random::below(-kWidestSwing, kWidestSwing)), 0);
    swing(start_yaw_, kFlightTime);
    after(static_cast<float>(random::between(kShortestHover, kLongestHover)), &Helimove::Movenow);
}

void Helimove::Stopmove() {
    tween::stop(object());
    // Stopping the tweens is not enough: a Movenow still waiting would send the helicopter off
    // again.
    cancel(&Helimove::Movenow);
    if (const auto rotor = Helixtop ? Helixtop->get<Heliwing>() : nullptr) rotor->Rotate2();
    if (const auto rotor = Helixback ? Helixback->get<Heliwing>() : nullptr) rotor->Rotate1();
}

// Also reached while the scene is being taken down, when the way out may be gone already.
void Helimove::Finalpointtoreach() {
    if (Finalpoint) fly(object(), Finalpoint->position());
    object().destroy(kRemovalDelay);
}

void Heliwing::describe(Fields& f) {
    f("Axisname", Axisname);
    f("Timetofinish", Timetofinish);
    f("Rot1value", Rot1value);
    f("Rot2value", Rot2value);
}

// Each finished turn starts the other one. With the defaults that makes 180 and then 90 degrees,
// or 270 degrees every 0.2 seconds. Linear easing avoids a slowdown at each handover.
void Heliwing::turn(float degrees, void (Heliwing::*next)()) {
    tween::rotate_by(object(), {.all = axis_named(Axisname) * degrees,
                                .time = Timetofinish,
                                .ease = Ease::Linear,
                                .on_complete = bound(next)});
}

void Airlift::after_frame() {
    if (!Player::Mee) return;
    // Moving the root instead of the player's own object keeps his place within the rig.
    Object& rig = Player::Mee->object().root();
    if (rig.position() != object().position()) rig.set_position(object().position());
}

}  // namespace holdover
