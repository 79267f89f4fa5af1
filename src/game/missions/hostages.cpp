/*
 * Plays out the ways a hostage can be lost, and a zone that shows him to the player. HostageAI
 * executes on the spot once his countdown ends, while HostageAI2 first runs to a place near the
 * hostage; both then send Shoothostagesnow down their own hierarchy. Hostagehit answers a Death
 * message with its own cut and a delayed loss. Both enemies call Stopall on their MoveAI before
 * acting, because it would otherwise compete for the same agent and animator.
 */
#include "game/missions/hostages.h"

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/nav/nav_agent.h"
#include "game/combat/player.h"
#include "game/combat/ui_control.h"
#include "game/missions/cutaway.h"
#include "game/missions/leveltarget.h"
#include "game/missions/move_ai.h"
#include "game/missions/soldier.h"
#include "platform/log.h"

namespace holdover {
namespace {

using soldier::Cue;

constexpr float kDeathBlend = 0.15f;
constexpr float kBloodLift = 0.5f;
constexpr float kFailAfterDeath = 3;
constexpr float kFailAfterExecution = 5;
constexpr int kWalkSpeedDivisor = 4;
constexpr float kRunDelay = 0.15f;
constexpr float kCutDelay = 1;
// Counted from entering the zone, like kCutDelay: the cut comes at 1 second and ends at 4, so the
// hostage is seen for 3 seconds.
constexpr float kCutBackDelay = 4;

// Has to be called every frame, since each call turns him only by that frame's share of the turn.
void stand_facing(NavAgent& agent, Vec3 target) {
    agent.speed = 0;
    soldier::turn_towards(agent.object(), target, game_time::delta() * soldier::kTurnRate);
}

}  // namespace

void Hostagehit::describe(Fields& f) {
    f("Health", Health);
    f("Cameraobj", Cameraobj);
    f("Bloodtemplate", Bloodtemplate);
}

void Hostagehit::on_start() {
    object().set_parent({});
    animator_ = object().get<Animator>();
    Cameraobj->set_active(false);
    if (!Bloodtemplate) return;
    // Made ahead of time and kept hidden, so that death only has to move it into place and switch
    // it on.
    Bloodpar = scene::instantiate(Bloodtemplate);
    Bloodpar->set_active(false);
}

void Hostagehit::receive(const msg::Death&) {
    // Health serves here only as a mark of being alive: one Death message empties it whatever its
    // value. A second message ends here and starts no second cut or loss.
    if (Health <= 0) return;
    Health = 0;
    animator_->cross_fade("Hostage_Death", kDeathBlend);
    if (!UIcontrol::Mee) return;
    cut_to(*Cameraobj);
    if (Bloodpar) {
        Bloodpar->set_position(object().position() + kUp * kBloodLift);
        Bloodpar->set_active(true);
    }
    after(kFailAfterDeath, &Hostagehit::Makelevelfail);
}

void Hostagehit::Makelevelfail() {
    UIcontrol::Mee->Showlevelfail();
}

void HostageAI::describe(Fields& f) {
    f("Playeranim", Playeranim);
    f("Movepoint", Movepoint);
    f("Targetobject", Targetobject);
    f("Hostagecamera", Hostagecamera);
    f("Speed", Speed);
}

void HostageAI::on_create() {
    // The camera may be unset at this point: Instantiateplayers adds this component to an enemy
    // first and fills in its references afterwards.
    if (Hostagecamera) Hostagecamera->set_active(false);
}

void HostageAI::on_start() {
    Initialpos = Destpos = object().position();
    agent_ = object().get<NavAgent>();
    if (Movepoint) Walk();
}

void HostageAI::Checkfortarget() {
    log::info("Exists");
    // Further wounds replay the hurt animation but leave the countdown alone, so hitting him again
    // does not buy time.
    if (Ischecking) return Playeranim->cross_fade("AI_Standhurt");
    // A walk still waiting at the end of a rest would give him back his speed during the
    // countdown.
    cancel(&HostageAI::Walk);
    agent_->speed = 0;
    Ischecking = true;
    Playeranim->cross_fade("AI_Identification");
    after(soldier::kIdentificationTime, &HostageAI::Playeridentified);
}

// His agent goes when he dies.
void HostageAI::Playeridentified() {
    if (!agent_ || Islooktarget) return;
    Islooktarget = true;
    // Left to itself, his brain would run for cover or turn him to the player in the middle of the scene.
    if (const auto brain = object().get<MoveAI>()) {
        brain->Stopall();
        brain->set_model_height(MoveAI::kStandingHeight);
    }
    Playeranim->play("AI_Standshoot");
    send_down(object(), msg::Shoothostagesnow{});
    cut_to(*Hostagecamera);
    // The loss hangs on this timer and not on the shot: it comes 5 seconds after the order to
    // fire, even if no Death message reaches the hostage.
    if (UIcontrol::Mee) after(kFailAfterExecution, &HostageAI::Makelevelfail);
}

void HostageAI::Makelevelfail() {
    if (UIcontrol::Mee) UIcontrol::Mee->Showlevelfail();
}

void HostageAI::after_frame() {
    if (!agent_) return;
    if (Islooktarget) return stand_facing(*agent_, Targetobject->position());
    const bool arrived = distance(object().position(), Destpos) < soldier::kArrivalRadius;
    // Without a second point there is no pacing to manage. While he is checking, the idle
    // animation must not replace the one that Checkfortarget started.
    if (!Movepoint || !arrived || Ischecking || soldier::is_walking(*agent_)) return;
    Playeranim->cross_fade("AI_Idle_Stand1");
    if (soldier::is_arriving(*agent_)) after(soldier::rest_time(*Playeranim), &HostageAI::Walk);
}

void HostageAI::Walk() {
    if (!agent_) return;
    Playeranim->cross_fade("AI_Walk" + std::to_string(random::between(1, 2)));
    // The division is between integers: a Speed of 5 gives 1, and anything from 0 to 3 gives 0,
    // which leaves him standing.
    agent_->speed = static_cast<float>(Speed / kWalkSpeedDivisor);
    // Walkcount flips between 0 and 1, so the first leg goes to Movepoint, the next one back to
    // where he started, and so on.
    Destpos = Walkcount == 0 ? Movepoint->position() : Initialpos;
    Walkcount = 1 - Walkcount;
    agent_->set_destination(Destpos);
}

void HostageAI2::describe(Fields& f) {
    f("Hostage", Hostage);
    f("Hostagepos", Hostagepos);
    f("Timetoshoothostage", Timetoshoothostage);
}

void HostageAI2::on_start() {
    const int half_time = Leveltarget::Mee->Timeseconds / 2;
    // If the alert is already on when he starts, he waits only his own delay. Otherwise he waits
    // for half the time limit, rounded down: 125 seconds gives 62.
    after(MoveAI::Isattacking ? Timetoshoothostage : static_cast<float>(half_time), &HostageAI2::Findnow);
}

void HostageAI2::Findhostage() {
    // The timer from on_start may still be waiting. Whichever Findnow succeeds first sends him
    // off, and Activenow turns away the later one.
    after(Timetoshoothostage, &HostageAI2::Findnow);
}

void HostageAI2::Findnow() {
    const auto brain = object().get<MoveAI>();
    if (Activenow || !brain || brain->Stopnow) return;
    // Replaces whatever reference was assigned before. If no hostage is found, Activenow stays
    // false and a later call can try again.
    Hostage = scene::find_tagged("Hostage");
    if (!Hostage) return;
    Hostagepos = Hostage->root().child("Hostagepos");
    Aimpos = Hostage->root().child("Aimpos");
    agent_ = object().get<NavAgent>();
    animator_ = brain->Playeranim;

    // Stopall goes first, so that the destination and speed given below are the last orders the
    // agent receives.
    brain->Stopall();
    agent_->resume();
    agent_->set_destination(Hostagepos->position());
    agent_->speed = brain->Speed;
    brain->set_model_height(MoveAI::kStandingHeight);
    after(kRunDelay, &HostageAI2::Makerun);
    Activenow = true;
}

void HostageAI2::Makerun() {
    // He may already have arrived within the short delay, and running must not replace his
    // shooting pose.
    if (!Islook) animator_->cross_fade("AI_Run");
}

void HostageAI2::after_frame() {
    if (!Hostage || !Activenow || !agent_) return;
    if (distance(object().position(), Hostagepos->position()) >= soldier::kArrivalRadius) return;
    stand_facing(*agent_, Hostage->position());
    // He keeps turning to the hostage every frame, but the cue and the order to fire are given
    // once.
    if (Islook) return;
    Islook = true;
    soldier::cue(*animator_, Cue::Final);
    send_down(object(), msg::Shoothostagesnow{});
}

void HostageAI2::Standpose() {
    soldier::cue(*animator_, Cue::Idle);
    animator_->cross_fade("AI_Idle_Stand1");
}

void Showscene::describe(Fields& f) {
    f("Hostagecam", Hostagecam);
}

// Entered again before the cut is over, it does not cut away a second time.
void Showscene::on_trigger_enter(Collider& other) {
    if (other.object().tag != "Player" || is_pending(&Showscene::Disablenow)) return;
    after(kCutDelay, &Showscene::Shownow);
    after(kCutBackDelay, &Showscene::Disablenow);
}

void Showscene::Shownow() {
    cut_to(*Hostagecam);
}

// A later cut, to the hostage's death say, is one that ends the level: it keeps the picture, and the controls stay
// hidden.
void Showscene::Disablenow() {
    Hostagecam->set_active(false);
    if (latest_cut() == Hostagecam) {
        if (Player::Mee->is_aiming())
            Player::Mee->show_aim_cameras(true);
        else
            Player::Mee->Maincam->set_active(true);
        UIcontrol::Mee->Enablecontrols();
        UIcontrol::Mee->show_wounds(true);
    }
    // Switches the whole zone off, so the scene plays once even when the picture was left to a
    // later cut.
    object().set_active(false);
}

}  // namespace holdover
