/*
 * Runs a soldier's fight from the moment he joins the alert. Hide and Unhide set timers for one
 * another, so a man without a fixed role alternates between cover and fire, while an Alwaysfire
 * man alternates between firing and Changeplace. keep_cover and keep_fighting run on the frame
 * update and handle what depends on position, such as arriving or being passed by the player.
 * Playerstate says which phase he is in, Shootingstatus whether and how he fires, and Initialpos
 * where he is bound.
 */
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/nav/nav_agent.h"
#include "game/combat/ui_control.h"
#include "game/missions/cover_movement.h"
#include "game/missions/disableplayer_ai.h"
#include "game/missions/hostages.h"
#include "game/missions/leveltarget.h"
#include "game/missions/move_ai.h"
#include "game/missions/soldier.h"

namespace holdover {
namespace {

using soldier::Cue;

// A wait of a random whole number of seconds.
struct Spell {
    int shortest, longest;
    // Both ends can be drawn, so {4, 5} gives either 4 or 5 seconds.
    float draw() const { return static_cast<float>(random::between(shortest, longest)); }
};
constexpr Spell kInCover{6, 14};
constexpr Spell kCrouchedAtPost{3, 5};
constexpr Spell kExposed{4, 5};
constexpr Spell kRunBeforeFiring{1, 2};
constexpr Spell kAlwaysFiring{4, 9};
constexpr Spell kRiderBurst{5, 6};
constexpr Spell kRiderCycle{8, 9};

constexpr float kQuickestAim = 0.5f;
constexpr float kSlowestAim = 1;
constexpr float kRunCueDelay = 0.15f;
constexpr float kFiringClipTime = 1;
constexpr float kCrouchRate = 5;
constexpr float kRiseRate = 7.5f;
constexpr float kReassignedSpeed = 5;

bool coin_toss() {
    return random::between(0, 1) == 1;
}

}  // namespace

void MoveAI::join_alert() {
    if (!Reachtarget) cancel(&MoveAI::Walk);
    cancel(&MoveAI::Idle);
    const bool bold = coin_toss();
    // A man who keeps a post runs to it first, whatever the coin says. Riders pass through here
    // unchanged, because Hide and Unhide both return at once for them; Helicopterenemy starts
    // their fire below.
    if (!keeps_post() && (Alwaysfire || bold))
        Unhide();
    else
        Hide();
    // after_frame calls this method only while the flag is false, so he joins once.
    Isenabled = true;
    // His sensor has nothing more to tell him.
    if (const ObjectRef sensor = _DisableplayerAI->Enemycheckerobj) sensor->set_active(false);

    if (Isonhelicopter) Helicopterenemy();
    if (const auto killer = object().get<HostageAI2>()) killer->Findhostage();
    if (Leveltarget::Mee->Issilenmission) Leveltarget::Mee->Silentkillmission();
    UIcontrol::Mee->Fastracksound();
}

void MoveAI::Looktarget() {
    // This runs on every frame while Islooknow is set and would hold a running man on the spot, so
    // Changeplace and the cover branch of Hide clear the flag.
    if (Meshobj) Meshobj->speed = 0;
    soldier::turn_towards(object(), Playertarget->position(), game_time::delta() * soldier::kTurnRate);
}

void MoveAI::set_model_height(float height) {
    Object& model = Playeranim->object();
    Vec3 place = model.local_position();
    place.y = height;
    model.set_local_position(place);
}

void MoveAI::ease_model_height(float height, float rate) {
    // Each frame covers a share of what is left: at rate 5 and a frame of 0.02 seconds, a model at
    // -0.88 bound for -1.4 moves by a tenth, to -0.932.
    set_model_height(lerp(Playeranim->object().local_position().y, height, game_time::delta() * rate));
}

// Crouches at cover, rises out of it, and notices the end of a change of place.
void MoveAI::keep_cover() {
    const bool arrived = distance(object().position(), Initialpos) < soldier::kArrivalRadius;
    if (Playerstate == State::Unhide) {
        // Risen, he comes up to his full height unless he kneels to fire, also while still on the spot he crouched
        // at: a standing figure left at crouching height would stand sunk in the ground until his first shot.
        if (Shootingstatus != Posture::Sit) ease_model_height(kStandingHeight, kRiseRate);
        if (arrived && Ischangeplace) {
            // Cleared before Unhide, or an Alwaysfire man, who stays on this spot to fire, would
            // start afresh on every frame.
            Ischangeplace = false;
            Unhide();
        }
        return;
    }
    if (Playerstate != State::Hide) return;
    if (!arrived) {
        // Hit on the way, he flinches and runs on.
        if (!Ishurt) Playeranim->cross_fade(soldier::is_walking(*Meshobj) ? "AI_Run" : "AI_Standwalkidle");
        return;
    }

    // The first arrival at a post sets the first rise. The flag keeps later frames from setting it
    // again; from then on Hide sets the timer itself.
    if (Stayandshoot && !Isstandpositionreached) {
        Shootingstatus = Posture::Stand;
        after(kCrouchedAtPost.draw(), &MoveAI::Unhide);
        Isstandpositionreached = true;
    }
    if (Changepostionnow) {
        Changepostionnow = false;
        Hide();
        return;
    }
    if (!Ishurt) Playeranim->cross_fade("AI_Sit");
    ease_model_height(kCrouchedHeight, kCrouchRate);
    soldier::turn_towards(object(), Playertarget->position());
}

void MoveAI::keep_fighting() {
    // No posture yet means that he is still running to his firing place.
    if (Shootingstatus == Posture::None) {
        Playeranim->cross_fade(soldier::is_walking(*Meshobj) ? "AI_Run" : "AI_Standwalkidle");
        return;
    }
    // A man who is firing leaves the request pending until the player has gone past him.
    if (!Changepostionnow || !is_passed()) return;
    Changepostionnow = false;
    if (Alwaysfire) {
        cancel(&MoveAI::Changeplace);
        Changeplace();
    } else {
        cancel(&MoveAI::Standfire, &MoveAI::Sitfire);
        Hide();
    }
}

bool MoveAI::is_passed() const {
    // With a direction of 1, a player at z 30 has passed a man at z 25; with -1, a player at z 10
    // has passed him.
    return (Playertarget->position().z - object().position().z) * Checkwaypoints::Mee->direction() > 0;
}

void MoveAI::Changepos() {
    // A stand shooter's post does not follow the player, so he ignores the move.
    if (!Stayandshoot) Changepostionnow = true;
}

void MoveAI::Hide() {
    if (Stopnow || Isonhelicopter) return;
    if (const auto voice = object().get<AudioSource>()) voice->stop();
    Meshobj->resume();
    Meshobj->speed = Speed;
    Playeranim->cross_fade("AI_Run");
    // Tested before Playerstate changes below. A man who was crouching or kneeling would otherwise
    // run with his model sunk in the ground.
    if (Playerstate != State::Walk) {
        set_model_height(kStandingHeight);
        after(kRunCueDelay, &MoveAI::Makewalk);
    }
    Playerstate = State::Hide;

    if (keeps_post()) {
        if (Movepoint) Initialpos = Movepoint->position();
        Meshobj->set_destination(Initialpos);
        // On the first run to the post keep_cover sets this timer on arrival instead. A
        // Reachtarget man gets none and stays down.
        if (!Reachtarget && Isstandpositionreached) {
            cancel(&MoveAI::Standfire, &MoveAI::Sitfire);
            after(kCrouchedAtPost.draw(), &MoveAI::Unhide);
        }
    } else {
        head_for_cover();
        Islooknow = false;
        // A shot still due from the last exposure would otherwise go off while he is running to
        // cover.
        cancel(&MoveAI::Standfire, &MoveAI::Sitfire, &MoveAI::Unhide);
        after(kInCover.draw(), &MoveAI::Unhide);
    }
    Stopshootcall();
    Shootingstatus = Posture::None;
    Ischangeplace = false;
}

void MoveAI::Makewalk() {
    soldier::cue(*Playeranim, Cue::Run);
}

void MoveAI::Unhide() {
    if (Stopnow || Isonhelicopter) return;
    Meshobj->resume();
    const bool in_place = coin_toss() || Stayandshoot;
    Playerstate = State::Unhide;
    Shootingstatus = Stayandshoot ? Posture::Stand : Posture::None;
    Playeranim->cross_fade("AI_Stand");
    soldier::cue(*Playeranim, Cue::Rise);

    // This branch returns before a Hide is due: he fires for 4 to 9 seconds, changes place, and
    // keep_cover calls Unhide again when he arrives.
    if (Alwaysfire) {
        open_fire(coin_toss() ? Posture::Sit : Posture::Stand);
        after(kAlwaysFiring.draw(), &MoveAI::Changeplace);
        return;
    }
    if (!Stayandshoot) head_for_cover();
    if (in_place) {
        // A destination has just been set, so it is the zero speed that keeps him where he is.
        Meshobj->speed = 0;
        Shootingstatus = Posture::Stand;
        Islooknow = true;
        after(random::real(kQuickestAim, kSlowestAim), &MoveAI::Standfire);
    } else {
        Playeranim->cross_fade("AI_Run");
        Meshobj->speed = Speed;
        const bool kneels = coin_toss();
        after(kRunBeforeFiring.draw(), kneels ? &MoveAI::Sitfire : &MoveAI::Standfire);
    }
    // Firing on the spot starts after 0.5 to 1 second and this comes after 4 or 5, which leaves 3
    // to 4.5 seconds of fire.
    after(kExposed.draw(), &MoveAI::Hide);
}

void MoveAI::Changeplace() {
    if (Stopnow) return;
    // There is no timer for the end of the run; keep_cover watches for this flag on arrival.
    Ischangeplace = true;
    set_model_height(kStandingHeight);
    Playerstate = State::Unhide;
    Stopshootcall();
    Shootingstatus = Posture::None;
    Islooknow = false;
    soldier::cue(*Playeranim, Cue::Run);
    Playeranim->cross_fade("AI_Run");
    Meshobj->speed = Speed;
    head_for_cover();
}

void MoveAI::Standfire() {
    open_fire(Posture::Stand);
}

void MoveAI::Sitfire() {
    open_fire(Posture::Sit);
}

void MoveAI::open_fire(Posture posture) {
    // Set before the order to shoot goes out, because Shootanim does nothing while the posture is
    // None.
    Shootingstatus = posture;
    send_down(object(), msg::Shootnow{});
    Islooknow = true;
    send_down(object(), msg::Setpos{});
}

void MoveAI::Stopshootcall() {
    send_down(object(), msg::Stopshooting{});
}

void MoveAI::Helicopterenemy() {
    if (Meshobj) Meshobj->set_enabled(false);
    const bool kneels = coin_toss();
    open_fire(kneels ? Posture::Sit : Posture::Stand);
    set_model_height(kneels ? kCrouchedHeight : kStandingHeight);
    // The cycle restarts itself after 8 or 9 seconds and the burst ends after 5 or 6, so the guns
    // rest for 2 to 4 seconds.
    after(kRiderCycle.draw(), &MoveAI::Helicopterenemy);
    after(kRiderBurst.draw(), &MoveAI::Stopshootcall);
}

void MoveAI::Shootanim() {
    if (Shootingstatus == Posture::None) return;
    const bool kneels = Shootingstatus == Posture::Sit;
    if (kneels) set_model_height(kCrouchedHeight);
    const char* const burst = kneels ? "AI_Sitshoot" : "AI_Standshoot";
    // A burst that is already playing is not started over.
    if (Playeranim->is_in(burst)) return;
    const bool aimed = Leveltarget::Mee->Issnipermode && !Isonhelicopter;
    Playeranim->play(!aimed ? burst : kneels ? "Sitshoot_Sniper" : "Standshoot_Sniper");
    after(kFiringClipTime, kneels ? &MoveAI::Emptystate1 : &MoveAI::Emptystate);
}

void MoveAI::Emptystate() {
    if (Shootingstatus == Posture::Stand) Playeranim->play("Shootstopstate");
}

// Only a man still kneeling to fire goes back to his kneeling aim: one who has since stood, run for cover or been
// taken over by a hostage role keeps the pose he has now.
void MoveAI::Emptystate1() {
    if (Shootingstatus == Posture::Sit) Playeranim->play("Stopshootsit");
}

void MoveAI::drop_plans() {
    // The riders' firing cycle is not among these; freeze cancels it separately.
    cancel(&MoveAI::Changeplace, &MoveAI::Idle, &MoveAI::Walk, &MoveAI::Hide, &MoveAI::Unhide, &MoveAI::Standfire,
           &MoveAI::Sitfire);
}

void MoveAI::take_up_role(bool stand_shooter) {
    drop_plans();
    // With None instead of Walk, Hide also resets the model's height and cues the run. Role and
    // speed must be set before Hide, which reads both.
    Playerstate = State::None;
    Stayandshoot = stand_shooter;
    Speed = kReassignedSpeed;
    Hide();
}

void MoveAI::Checkfornewmovepoint() {
    if (!takes_orders() || Stayandshoot) return;
    Changepoint();
    // With no point free, he is left the one he chose last, which may have become a comrade's post or cover since.
    if (!Newmovepoint || Newmovepoint->name == "Newstandpoint" || is_taken_by_another(*Newmovepoint)) return;
    // Changepoint looks for names containing "Cube", so the new name takes the point out of the
    // other men's choice. Oldname keeps the former one.
    Oldname = std::exchange(Newmovepoint->name, "Newstandpoint");
    Movepoint = Newmovepoint;
    take_up_role(true);
}

void MoveAI::Disablestayshoot() {
    if (takes_orders() && Stayandshoot) take_up_role(false);
}

void MoveAI::Stopall() {
    // Checked first, since the lines below wipe both values.
    if (Shootingstatus == Posture::Sit || Playerstate == State::Hide) Playeranim->cross_fade("AI_Stand");
    // Hostagenow does not stop timers: a pending Hide or Unhide checks only Stopnow and the
    // helicopter role, and would set him running again.
    drop_plans();
    Hostagenow = true;
    Shootingstatus = Posture::None;
    Playerstate = State::None;
    send_up(object(), msg::Stopshooting{});
}

}  // namespace holdover
