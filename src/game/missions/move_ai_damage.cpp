#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/player.h"
#include "game/combat/ui_control.h"
#include "game/missions/aishoot.h"
#include "game/missions/disableplayer_ai.h"
#include "game/missions/helicopters.h"
#include "game/missions/hostages.h"
#include "game/missions/leveltarget.h"
#include "game/missions/move_ai.h"
#include "game/missions/soldier.h"

namespace holdover {
namespace {

using soldier::Cue;

constexpr float kFlinchTime = 0.63f;
constexpr float kBrainRemovalDelay = 5;
constexpr float kGunRemovalDelay = 2;
constexpr std::string_view kCleared = "Cleared";

// He falls away from the player: the higher the limb, the faster it starts.
constexpr float kToppleSpeedPerMetre = 1.5f;

// How a dropped gun finds the limbs that it starts among.
constexpr int kGunSamples = 10;
constexpr float kTouchMargin = 0.02f;
// How often a falling gun looks whether it has left the limbs that it started among.
constexpr float kGunClearCheck = 0.1f;
// What his figure calls the colliders that his feet take on as he falls.
constexpr std::string_view kBoot = "Boot";

// What lies within reach of a box along its length, a little wider than its cross-section.
std::vector<Ref<Collider>> within_reach(const BoxCollider& box) {
    const Vec3 size = box.size();
    const float reach = std::hypot(size.x, size.y) / 2 + kTouchMargin;
    std::vector<Ref<Collider>> near;
    for (int step = 0; step <= kGunSamples; ++step) {
        const Vec3 local = box.center() + Vec3(0, 0, size.z * (static_cast<float>(step) / kGunSamples - 0.5f));
        for (const Ref<Collider>& found :
             physics::overlap_sphere(Vec3(box.object().to_world() * Vec4(local, 1)), reach))
            if (std::ranges::find(near, found) == near.end()) near.push_back(found);
    }
    return near;
}

}  // namespace

void MoveAI::Checkhealth(float damage) {
    Healbarscaling(damage);
    if (Health > 0) {
        Health -= damage;
        Checkhitanim();
    }
    if (Health <= 0) Die();
}

void MoveAI::Headshot() {
    Checkhealth(Health);
    if (_DisableplayerAI && !Islevelcomplete) UIcontrol::Mee->Showheadshottext();
}

void MoveAI::Healbarscaling(float damage) {
    temp -= damage / Initialhealth;
    _DisableplayerAI->show_health(temp);
}

void MoveAI::Checkhitanim() {
    if (Shootingstatus != Posture::None) {
        Playeranim->cross_fade(Shootingstatus == Posture::Stand ? "AI_Standhurt" : "AI_Sithurt");
    } else if (Playerstate == State::Hide || Playerstate == State::Unhide) {
        const bool hidden = Playerstate == State::Hide;
        soldier::cue(*Playeranim, hidden ? Cue::SitHurt : Cue::StandHurt);
        Ishurt = true;
        after(kFlinchTime, hidden ? &MoveAI::Makesit : &MoveAI::Makestand);
    }
    Enemystatuscheck();
    if (const auto taker = object().get<HostageAI>()) taker->Checkfortarget();
}

void MoveAI::Makesit() {
    soldier::cue(*Playeranim, Cue::Sit);
    Ishurt = false;
}

void MoveAI::Makestand() {
    soldier::cue(*Playeranim, Cue::Stand);
    Ishurt = false;
}

void MoveAI::Die() {
    if (Stopnow) return;
    Stopnow = true;
    if (head_body_) head_body_->destroy();
    send_up(object(), msg::Stopshooting{});
    // His aim too: a body left standing for the bullet camera must not open fire on the player.
    cancel(&MoveAI::Hide, &MoveAI::Unhide, &MoveAI::Changeplace, &MoveAI::Helicopterenemy, &MoveAI::Standfire,
           &MoveAI::Sitfire);
    Leveltarget& level = *Leveltarget::Mee;
    ++level.Enemieskilled;

    soldier::cue(*Playeranim, Cue::Final);
    Playeranim->set_enabled(false);
    Shootingstatus = Posture::Stand;
    leave_feet();
    Enableragdollcolliders();
    if (const auto seat = object().get<Helienemy>()) seat->Stophelicoptermove();

    Checkfinaleffect();
    Isfinishedlevel = level.Enemieskilled == level.Noofenemiestokill || Isclearedalltargets;
    if (Isfinishedlevel && UIcontrol::Mee->Isgunfire && UIcontrol::Mee->Finalhit == "Enemy") {
        Player::Mee->Enablefollowbullet();
        Islevelcomplete = true;
        return;
    }
    Dieanim();
}

// From here on only the bones move him and take hits.
void MoveAI::leave_feet() {
    if (Meshobj) {
        Meshobj->set_enabled(false);
        Meshobj->destroy();
    }
    if (const auto capsule = object().get<CapsuleCollider>()) capsule->destroy();
}

void MoveAI::put_on_boots() {
    Playeranim->object().walk([](Object& part) {
        if (part.name == kBoot) part.set_active(true);
    });
}

// Crosses him off the list of named targets.
void MoveAI::Checkfinaleffect() {
    std::vector<std::string>& targets = Leveltarget::Mee->Enemytarget_Name;
    std::ranges::replace(targets, object().name, std::string(kCleared) + object().name);
    Isclearedalltargets = !targets.empty() && std::ranges::all_of(targets, [](const std::string& name) {
        return name.size() > kCleared.size() && name.starts_with(kCleared);
    });
}

void MoveAI::Dieanim() {
    Isseen = Isenemyseen = false;
    cancel_all();
    if (_DisableplayerAI->Isdestroyed) return;

    Playeranim->set_enabled(false);
    leave_feet();
    put_on_boots();
    drop_gun();
    Enableragdollrigids();
    Headobj->parent()->tag = "Enemy";
    destroy(kBrainRemovalDelay);
    if (const auto gun = object().get<AIshoot>()) gun->destroy(kGunRemovalDelay);
    send_down(object(), msg::Disableplayer{});
    if (Newmovepoint) Newmovepoint->name = Oldname;
}

void MoveAI::drop_gun() {
    if (Gunanim) Gunanim->set_enabled(false);
    if (const auto collider = Gunobject->get<Collider>()) {
        collider->set_enabled(true);
        // It starts out between his arms, which would fling it away; the limbs that it does not touch yet keep it
        // out, so that it cannot come to rest through his legs, and those it does once it has fallen clear of them.
        const auto box = Gunobject->get<BoxCollider>();
        const std::vector<Ref<Collider>> touching = box ? within_reach(*box) : std::vector<Ref<Collider>>{};
        for (const Ref<Collider>& limb : Playeranim->object().get_all_below<Collider>()) {
            const bool among =
                !box || &limb->object() == &Playeranim->object() || std::ranges::find(touching, limb) != touching.end();
            if (limb == collider || !among) continue;
            physics::ignore_collisions(*collider, *limb);
            if (box && !limb->trigger) limbs_passed_.push_back(limb);
        }
        if (!limbs_passed_.empty()) after(kGunClearCheck, &MoveAI::heed_limbs_left_behind);
    }
    if (Gunobject->get<Rigidbody>()) return;
    // Out of his hand it is a body of its own, which his limbs can stop; in it, it would be a part of his figure.
    Gunobject->set_parent(object());
    Gunobject->add<Rigidbody>();
    if (const ObjectRef flash = Gunobject->child("GunShootingStand")) flash->set_active(false);
}

void MoveAI::heed_limbs_left_behind() {
    const auto box = Gunobject ? Gunobject->get<BoxCollider>() : nullptr;
    if (!box) return;
    const std::vector<Ref<Collider>> touching = within_reach(*box);
    std::erase_if(limbs_passed_, [&](const Ref<Collider>& limb) {
        if (limb && std::ranges::find(touching, limb) != touching.end()) return false;
        if (limb) physics::heed_collisions(*box, *limb);
        return true;
    });
    if (!limbs_passed_.empty()) after(kGunClearCheck, &MoveAI::heed_limbs_left_behind);
}

void MoveAI::Enableragdollcolliders() {
    for (const ObjectRef& bone : Ragdollobjects)
        if (const auto collider = bone->get<Collider>()) collider->set_enabled(true);
}

void MoveAI::Removingragdoll() {
    for (const ObjectRef& bone : std::exchange(Ragdollobjects, {})) {
        if (const auto joint = bone->get<Joint>()) joint->destroy();
        if (const auto body = bone->get<Rigidbody>()) body->destroy();
        if (const auto collider = bone->get<Collider>()) collider->destroy();
    }
    Headobj->parent()->tag = "Enemy";
}

void MoveAI::Enableragdollrigids() {
    Object& model = Playeranim->object();
    if (const auto body = model.get<Rigidbody>()) body->set_kinematic(false);
    if (const auto collider = model.get<Collider>()) collider->set_enabled(true);
    if (head_body_) head_body_->destroy();

    const Vec3 offset = object().position() - Playertarget->position();
    const Vec3 away = unit({offset.x, 0, offset.z});
    const float ground = object().position().y + kStandingHeight;
    for (const ObjectRef& bone : Ragdollobjects) {
        const auto body = bone->get<Rigidbody>();
        if (!body) continue;
        body->set_kinematic(false);
        body->set_velocity(away * ((bone->position().y - ground) * kToppleSpeedPerMetre));
    }
}

}  // namespace holdover
