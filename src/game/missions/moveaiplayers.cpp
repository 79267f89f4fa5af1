/*
 * Runs a foot soldier from patrol to death. A repeating timer sends him between random waypoints
 * and a point near his start, until Space or a hit sets Isattack, which all of these men share.
 * Each living man then starts fight() from on_frame, and it draws a new action every few seconds
 * for Actions to carry out. Checkhealth leads to Die, which ends the fight and, if he has a
 * figure, lets it fall.
 */
#include "game/missions/moveaiplayers.h"

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/ui_control.h"
#include "game/missions/leveltarget.h"
#include "game/missions/soldier.h"
#include "platform/log.h"

namespace holdover {
namespace {

using Activity = Moveaiplayers::Activity;

// Drawing "Die" only makes him carry on with what he is doing.
constexpr std::array kCombatActions{Activity::Fire, Activity::Hide, Activity::Unhide, Activity::Die};
// Indexed by the value of Activity, so the order must match the enum's.
constexpr const char* kActivityNames[] = {"Walk", "Run", "Fire", "Hide", "Unhide", "Find", "Die"};
constexpr int kShortestAction = 4;
constexpr int kLongestAction = 6;
constexpr float kFirstPatrolDelay = 2;
constexpr float kPatrolPeriod = 8;
constexpr float kWalkShare = 0.25f;
constexpr int kHomeScatter = 5;
const Vec3 kStepOut{5, 0, 5};
constexpr float kSearchSpeed = 10;
constexpr int kSearchWidth = 5;
constexpr float kToppleSpeed = 1.5f;
constexpr int kSearchDepth = 15;

}  // namespace

void Moveaiplayers::describe(Fields& f) {
    f("Health", Health);
    f("speed", speed);
    f("Gunobject", Gunobject);
    f("figure", figure_);
    f.handler("Findtarget", this, &Moveaiplayers::Findtarget);
}

void Moveaiplayers::on_start() {
    Totalpoints = scene::find("Waypoints")->children();
    if (!object().get<CharacterController>()) object().add<CharacterController>();
    Waypoint1 = object().position();
    Waypoint1.x += static_cast<float>(random::below(-kHomeScatter, kHomeScatter));
    Waypoint1.z += static_cast<float>(random::below(-kHomeScatter, kHomeScatter));
    Playertarget = scene::find_tagged("Player");
    agent_ = object().get<NavAgent>();
    every(kFirstPatrolDelay, kPatrolPeriod, &Moveaiplayers::Dopatrol);
}

void Moveaiplayers::on_frame() {
    // A man who fell before the alert does not take up the fight afterwards.
    if (Isattack && Restrictcount != 1 && Health > 0) {
        // While Isattack is true, every frame would otherwise add another fight() loop drawing
        // actions for the same man.
        Restrictcount = 1;
        start(fight());
    }
    if (input::key_down(Key::Space)) Isattack = true;
    // Once a frame would flood the log.
    if (std::exchange(logged_, State) != State) log::info("State{}", kActivityNames[static_cast<int>(State)]);
    if (figure_ && Health > 0) figure_->cross_fade(pose());
}

// Movement wins over State, so a man on his way to hide sits only once he has stopped. At the
// default speed of 15 a patrol moves at 3.75 and shows AI_Walk1, while Hide's full 15 is not below
// speed and shows AI_Run.
const char* Moveaiplayers::pose() const {
    if (soldier::is_walking(*agent_)) return agent_->speed < speed ? "AI_Walk1" : "AI_Run";
    if (State == Activity::Fire) return "AI_Standshoot";
    return State == Activity::Hide ? "AI_Sit" : "AI_Idle_Stand1";
}

Routine Moveaiplayers::fight() {
    for (;;) {
        Actions(random::pick(kCombatActions));
        const auto spell = static_cast<float>(random::between(kShortestAction, kLongestAction));
        co_await seconds(spell);
    }
}

void Moveaiplayers::Actions(Activity Stringstate) {
    cancel_all();
    switch (Stringstate) {
        case Activity::Walk:
        case Activity::Run: State = Stringstate; break;
        case Activity::Fire: Firenow(); break;
        case Activity::Hide: Hide(); break;
        case Activity::Unhide: Unhide(); break;
        case Activity::Find:
        case Activity::Die: break;
    }
}

void Moveaiplayers::Firenow() {
    if (State != Activity::Fire) {
        State = Activity::Fire;
        // Otherwise every time he opens fire would add one more stream of shots to those before.
        send_down(object(), msg::Stopshooting{});
        send_down(object(), msg::Shootnow{});
        // His own position as the destination halts him where he stands.
        agent_->set_destination(object().position());
    }
    soldier::turn_towards(object(), Playertarget->position());
    Gunobject->look_at(Playertarget->position());
}

void Moveaiplayers::Hide() {
    agent_->speed = speed;
    if (State == Activity::Hide) return;
    agent_->set_destination(random::pick(Totalpoints)->position());
    State = Activity::Hide;
}

void Moveaiplayers::Unhide() {
    if (State != Activity::Unhide) {
        State = Activity::Unhide;
        agent_->set_destination(object().position() + kStepOut);
    }
    agent_->speed = speed * kWalkShare;
    Firenow();
}

void Moveaiplayers::Dopatrol() {
    agent_->speed = speed * kWalkShare;
    Changedestination(ChangeNumber);
}

// ChangeNumber is shared, so one man's turn flips the next man's choice. From 0, the first caller
// gets a random waypoint and leaves 1, the second goes to his own Waypoint1 and leaves 0.
void Moveaiplayers::Changedestination(int Number) {
    agent_->set_destination(Number == 0 ? random::pick(Totalpoints)->position() : Waypoint1);
    ChangeNumber = 1 - Number;
}

// The offsets are drawn only on entering Find, so repeated calls hold one spot relative to the
// player. With -3 and 10, a player at (20, 0, 40) gives (17, 0, 30), along world axes.
void Moveaiplayers::Findtarget() {
    if (State != Activity::Find) {
        State = Activity::Find;
        Xvaries = static_cast<float>(random::below(-kSearchWidth, 0));
        Zvaries = static_cast<float>(random::below(0, kSearchDepth));
    }
    cancel_all();
    agent_->set_destination(Playertarget->position() + Vec3{Xvaries, 0, -Zvaries});
    agent_->speed = kSearchSpeed;
    object().look_at(Playertarget->position());
}

void Moveaiplayers::Checkhealth(float Damage) {
    // Keeps Die to one call per man: from 10, hits of 4 and 7 leave 6 and then -1, and later hits
    // skip this block, so the kill counts once.
    if (Health > 0) {
        Health -= Damage;
        if (Health <= 0) Die();
    }
    Isattack = true;
    cancel_all();
}

void Moveaiplayers::Die() {
    // Ends fight(), which would go on drawing actions for a dead man. The patrol timer is
    // cancelled by Checkhealth after Die returns.
    stop_routines();
    // Nothing else would ever stop the gun of a man who had opened fire.
    send_down(object(), msg::Stopshooting{});
    agent_->set_enabled(false);
    ++Leveltarget::Mee->Enemieskilled;
    // The HUD's count of kills shows him at once.
    if (UIcontrol::Mee) UIcontrol::Mee->Checkkilledenemies();
    if (figure_) fall();
}

// The body on his model falls too: the hips hang on it, and would stay at the height he stood.
void Moveaiplayers::fall() {
    object().get<CharacterController>()->set_enabled(false);
    figure_->set_enabled(false);
    Object& model = figure_->object();
    if (const auto body = model.get<Rigidbody>()) body->set_kinematic(false);
    if (const auto collider = model.get<Collider>()) collider->set_enabled(true);
    // One velocity serves all the jointed bones: from a player at the origin, a man at (6, 0, 8)
    // gets (0.9, 0, 1.2).
    const Vec3 away = unit(object().position() - Playertarget->position());
    for (const Ref<Joint>& bone : object().get_all_below<Joint>()) {
        Rigidbody& body = *bone->object().get<Rigidbody>();
        body.set_kinematic(false);
        body.set_velocity(away * kToppleSpeed);
    }
}

}  // namespace holdover
