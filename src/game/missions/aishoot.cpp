#include "game/missions/aishoot.h"

#include "game/combat/player.h"
#include "game/missions/hostages.h"
#include "game/missions/soldier.h"
#include "game/missions/tracers.h"
#include "game/state/layers.h"

namespace holdover {
namespace {

// Where the marks of every gun wait for their first hit.
constexpr const char* kWaitingMarks = "Waiting bullet marks";

// A move point stops no shot, whether it is open or parked.
constexpr LayerMask kPlayerShotMask = LayerMask::all_but(Layer::Sensors, Layer::Parked);
constexpr LayerMask kHostageShotMask = LayerMask::all_but(Layer::Sensors, Layer::Parked, Layer::Clutter);

constexpr float kFlashTime = 0.25f;
constexpr float kHostageAimTime = 1.5f;
constexpr float kStandDownDelay = 1.5f;
// The muzzle is followed closely in the first second, while the gun comes up, and then once a second.
constexpr int kQuickMuzzleUpdates = 10;

}  // namespace

void AIshoot::describe(Fields& f) {
    f("Timetoshoot", Timetoshoot);
    f("Damage", Damage);
    f("Bulletefftct", Bulletefftct);
    f("Fireeffect", Fireeffect);
    f("Shootpostion", Shootpostion);
    for (Mark& mark : marks_) f(mark.field, mark.source);
    f.handler("Disablebulletfunc", this, &AIshoot::Disablebulletfunc);
}

void AIshoot::on_start() {
    Fireeffect->set_active(false);
    Playershootingobject = Bulletefftct->get<AIbulletdisable>()->Standbullet->child("GunBarrelEnd");
    // Made now, so that firing makes nothing. Each waits for its first hit inside a holder that is switched off, and so
    // is not even woken: a mark switched off only after it woke would be looked at in every frame of the level.
    // One holder serves every gun in the scene and goes with it. Being switched off, no search by name would find it.
    static ObjectRef waiting;
    if (!waiting) {
        waiting = scene::create(kWaitingMarks);
        waiting->set_active(false);
    }
    for (Mark& mark : marks_)
        if (mark.source) mark.clone = scene::instantiate(mark.source, waiting);
}

void AIshoot::open_fire(Routine loop) {
    start(std::move(loop));
    Bulletefftct->set_active(true);
    for (int i = 1; i < kQuickMuzzleUpdates; ++i)
        after(static_cast<float>(i) / kQuickMuzzleUpdates, &AIshoot::Shootmessage);
    every(1, 1, &AIshoot::Shootmessage);
}

void AIshoot::Stopshooting() {
    Disablebulletfunc();
    stop_routines();
    Fireeffect->set_active(false);
    cancel(&AIshoot::Shootmessage);
}

void AIshoot::Shootmessage() {
    send_up(Playershootingobject, msg::Gunpos{});
}

Routine AIshoot::fire_at_player() {
    for (;;) {
        shoot_player();
        co_await seconds(Timetoshoot);
    }
}

Routine AIshoot::fire_at_hostage() {
    for (;;) {
        co_await seconds(kHostageAimTime);
        shoot_hostage();
        co_await seconds(Timetoshoot);
    }
}

void AIshoot::shoot_player() {
    Shootpostion->look_at(Player::Mee->Tagetshootai->position());
    const auto hit = shoot(kPlayerShotMask);
    if (!hit) return;
    if (hit->object->tag == "Player" && hit->object->get<Player>())
        send_up(hit->object, msg::Checkhealth{Damage});
    else
        leave_mark(*hit);
}

void AIshoot::shoot_hostage() {
    if (const auto killer = object().get<HostageAI2>()) Shootpostion->look_at(killer->Aimpos->position());
    // A taker only turns his body to the hostage; left where he last aimed, his shot would miss.
    if (const auto taker = object().get<HostageAI>()) Shootpostion->look_at(taker->Targetobject->position());
    const auto hit = shoot(kHostageShotMask);
    if (!hit || hit->object->root().tag != "Hostage") return;
    send_up(hit->object->root(), msg::Death{});
    after(kStandDownDelay, &AIshoot::Hostagedied);
}

std::optional<physics::Hit> AIshoot::shoot(LayerMask mask) {
    const Ray ray{Shootpostion->position(), Shootpostion->forward()};
    auto hit = soldier::cast_from(object(), ray, physics::kUnlimited, mask);
    if (hit) {
        send_down(object(), msg::Shootanim{});
        Effect();
    }
    return hit;
}

void AIshoot::leave_mark(const physics::Hit& hit) {
    const auto mark = std::ranges::find_if(marks_, [&](const Mark& m) { return hit.object->tag == m.tag; });
    if (mark == marks_.end() || !mark->clone) return;
    // Switching it on anew plays its puff again.
    mark->clone->set_active(false);
    if (mark->clone->parent()) mark->clone->set_parent({}, false);
    mark->clone->set_local_pose(hit.point, look_rotation(hit.normal));
    mark->clone->set_active(true);
}

void AIshoot::Effect() {
    cancel(&AIshoot::Disableit);
    Fireeffect->set_active(false);
    Fireeffect->set_active(true);
    after(kFlashTime, &AIshoot::Disableit);
}

void AIshoot::Disableit() {
    Fireeffect->set_active(false);
}

void AIshoot::Hostagedied() {
    const auto killer = object().get<HostageAI2>();
    if (!killer) return;
    killer->Standpose();
    Stopshooting();
}

}  // namespace holdover
