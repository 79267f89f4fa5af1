#include "game/missions/explosives.h"

#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/combat/helpers.h"
#include "game/combat/ui_control.h"
#include "game/missions/cutaway.h"
#include "game/missions/move_ai.h"
#include "game/missions/vans.h"

namespace holdover {
namespace {

constexpr float kEffectTime = 1.5f;

constexpr float kBarrelLift = 500;
constexpr float kBarrelShove = 200;
// Pushed above its middle, the barrel tumbles.
constexpr float kBarrelPushHeight = 0.7f;
constexpr float kFlingPerMass = 400;
constexpr float kFlingLift = 2.5f;
constexpr float kPlayerDamageShare = 1.0f / 50;

constexpr float kBombRadius = 50;
constexpr float kBombDamage = 1000;

constexpr float kRoadForce = 1000;
// On the side of a slab that faces the bomb.
constexpr float kRoadFlip = 150;
constexpr float kVanForce = 5000;
constexpr float kVanForceRadius = 50;
constexpr float kUpwards = 100;
constexpr float kVerdictDelay = 5.5f;
constexpr float kLongestWaitForVan = 6.5f;

// Damages the soldier that `part` belongs to and, if that kills him, flings the part away from the blast. The body on
// his model follows his animation and takes no push; his limbs come loose as he falls, and those are what the blast
// throws.
void blast_soldier(Object& part, float damage, Vec3 centre, float radius) {
    send(part.root(), msg::Checkhealth{damage});
    const auto limb = part.get<Rigidbody>();
    if (limb && !limb->kinematic()) limb->add_explosion_force(limb->mass * kFlingPerMass, centre, radius, kFlingLift);
}

// A barrel hurts the soldiers of the mission, whose brain has an animator; not the simple patrolmen.
bool is_soldier(Object& root) {
    const auto brain = root.get<MoveAI>();
    return brain && brain->Playeranim;
}

void set_off(Object& effect) {
    effect.set_active(true);
    // The effect is taken away before its echo has died.
    if (const auto source = effect.get<AudioSource>()) play_detached(source->clip, source->volume);
}

}  // namespace

void Barellblast::describe(Fields& f) {
    f("Explosionpar", Explosionpar);
    f("Helathtobededucted", Helathtobededucted);
    f("Brokenobj", Brokenobj);
}

void Barellblast::Blastnow() {
    if (object().tag == "Normalbarell") return;
    break_open();
    for (const Ref<Collider>& collider : physics::overlap_sphere(object().position(), kRadius)) {
        Object& part = collider->object();
        if (part.tag == "Player") send_up(part, msg::Checkhealth{Helathtobededucted * kPlayerDamageShare});
        if ((part.tag == "Enemy" || part.tag == "Enemyhead") && is_soldier(part.root()))
            blast_soldier(part, Helathtobededucted, object().position(), kRadius);
    }
    MoveAI::Isattacking = true;
}

void Barellblast::break_open() {
    Object& barrel = object();
    barrel.get<Renderer>()->set_enabled(false);
    barrel.tag = "Normalbarell";
    Brokenobj->set_active(true);
    set_off(*Explosionpar);
    Explosionpar->destroy(kEffectTime);
    if (const auto body = barrel.get<Rigidbody>()) {
        body->set_kinematic(false);
        body->add_force_at(barrel.up() * kBarrelLift + barrel.forward() * kBarrelShove,
                           barrel.position() + barrel.up() * kBarrelPushHeight);
    }
}

void Bombeffect::describe(Fields& f) {
    f("ExplosionRadius", ExplosionRadius);
    f("Power", Power);
}

void Bombeffect::on_enable() {
    // Whatever the player did last, these are not kills for the bullet camera.
    if (UIcontrol::Mee) UIcontrol::Mee->Isgunfire = false;
    for (const ObjectRef& part : tagged_near(object().position(), kBombRadius, "Enemy"))
        blast_soldier(*part, kBombDamage, object().position(), kBombRadius);
}

void Bombexplosion::describe(Fields& f) {
    f("Explosionobj", Explosionobj);
    f("Cameraobj", Cameraobj);
    f("Stopingobj", Stopingobj);
    f("Makevalue", Makevalue);
}

bool Bombexplosion::go_off() {
    Collider& collider = *object().get<Collider>();
    if (Vehicle::Isstop || !collider.enabled()) return false;
    collider.set_enabled(false);
    for (const Ref<Renderer>& renderer : object().get_all_below<Renderer>()) renderer->set_enabled(false);
    set_off(*Explosionobj);
    after(kEffectTime, &Bombexplosion::Disablebombeffect);
    cut_to(*Cameraobj);
    // The player can only watch from here on, so neither the guards nor the clock may decide the level.
    MoveAI::Islevelcomplete = true;
    return true;
}

void Bombexplosion::Blastnow() {
    if (!go_off()) return;
    const Vec3 centre = object().position();
    for (const Ref<Collider>& collider : physics::overlap_sphere(centre, kRadius)) {
        Object& part = collider->object();
        if (part.name == "Road") {
            Rigidbody& slab = *part.add<Rigidbody>();
            slab.add_explosion_force(kRoadForce, centre, kRadius, kUpwards);
            slab.add_force_at(kUp * kRoadFlip, move_towards(part.position(), centre, 1));
            Vehicle::Isstop = Makevalue;
        } else if (part.name == "Base" && part.root().name == "Van") {
            for (const Ref<Vehicle>& van : part.get_all_below<Vehicle>()) van->crash();
            part.get<Rigidbody>()->add_explosion_force(kVanForce, centre, kVanForceRadius, kUpwards);
        }
    }
    after(kVerdictDelay, &Bombexplosion::Checknow);
}

void Bombexplosion::Safeblast() {
    if (!go_off()) return;
    tween::rotate(Stopingobj, {.z = 30, .time = 5, .delay = 0.5f, .ease = Ease::Linear});
    // The cut hides the jump, and an early shot is not paid for with a long wait.
    if (Vehicle::Mee) Vehicle::Mee->close_in(Stopingobj->position(), kLongestWaitForVan);
}

void Bombexplosion::Checknow() {
    if (Vehicle::Mee) Vehicle::Mee->Checkstatus();
}

}  // namespace holdover
