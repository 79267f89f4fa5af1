#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/game_time.h"
#include "engine/nav/nav_agent.h"
#include "engine/render/text.h"
#include "engine/tween/tween.h"
#include "game/combat/cameras.h"
#include "game/combat/hud_parts.h"
#include "game/combat/player.h"
#include "game/combat/ui_control.h"
#include "game/missions/cover_movement.h"
#include "game/tutorial/lessons.h"

namespace holdover {
namespace {

constexpr float kLowHealth = 30;
// Nobody dies in a tutorial.
constexpr float kTutorialHealthFloor = 20;
// Under steady fire one cry of pain follows another only after this much quiet.
constexpr double kQuietAfterCry = 1;

void flash_hit(ObjectRef flash) {
    flash->rotate({0, 0, 90});
    tween::fade(flash, {.a = 0.5f, .time = 0.15f, .ease = Ease::Linear});
    tween::fade(flash, {.a = 0, .time = 0.15f, .delay = 0.25f, .ease = Ease::Linear});
}

void show_silencer_advice(ObjectRef panel) {
    panel->child("Text")->get<TextMesh>()->text = "Use a silencer along with your gun to make a deadly weapon. ";
    if (const ObjectRef ok = panel->child("Okbtn")) ok->set_active(false);
    tween::stop(panel);
    panel->set_active(true);
    tween::move(panel, {.y = 3, .time = 0.1f, .ease = Ease::Linear, .local = true});
    tween::fade(panel, {.a = 0, .time = 0.001f});
    tween::fade(panel, {.a = 1, .time = 0.5f, .delay = 1});
    tween::fade(panel, {.a = 0, .time = 0.5f, .delay = 4});
}

}  // namespace

// A bar never draws past its ends: a hit that takes more than is left shows it empty, not turned over.
void Player::draw_bars() {
    UIcontrol::Mee->Playerhealth->set_local_scale({clamp01(temp), 1, 1});
    UIcontrol::Mee->Armorhealth->set_local_scale({clamp01(Armortemp), 1, 1});
}

void Player::Checkhealth(float Damage) {
    if (MoveAIState::Islevelcomplete) return;
    // Armour takes the whole of a hit, however little of it is left. Both bars are drawn all the same, so that a
    // medikit used under armour shows the health it gave.
    if (Armortemp > 0) {
        Armortemp -= Damage / Armorhealth;
        return draw_bars();
    }

    temp -= Damage / Initialhealth;
    if (Health > 0) {
        Health -= Damage;
        flash_hit(UIcontrol::Mee->Bloodimage);
        // A burst of fire keeps up one cry: restarted at every bullet, it would stutter, and cry after cry would drone.
        UIcontrol& hud = *UIcontrol::Mee;
        if (Damage > 0 && game_time::real_now() >= next_cry_) {
            hud.play_sound(hud.hurt_sound);
            next_cry_ = game_time::real_now() + hud.hurt_sound->length() + kQuietAfterCry;
        }
        if (Health > kLowHealth) Hidelowhealth();
    }
    if (Health < kLowHealth && in_tutorial()) {
        Health = kTutorialHealthFloor;
        temp = Health / kFullHealth;
    } else if (Health < kLowHealth) {
        Lowhealth();
    }
    draw_bars();
    if (Health > 0) return;
    Hidelowhealth();
    Dieanim();
}

void Player::Lowhealth() {
    tween::fade(UIcontrol::Mee->Bloodlevellow, {.a = 0.25f, .time = 0.15f, .ease = Ease::Linear});
}

void Player::Hidelowhealth() {
    tween::stop(UIcontrol::Mee->Bloodlevellow);
    tween::fade(UIcontrol::Mee->Bloodlevellow, {.a = 0, .time = 0.01f, .ease = Ease::Linear});
}

// What dying and being spotted have in common.
void Player::give_up(Pose last_pose) {
    break_off_takedown();
    cancel(&Player::Hideit, &Player::Setanimcount);
    if (Isrunning) Playersounds::Mee->object().get<AudioSource>()->stop();
    Isrunning = false;
    Scalein();
    if (is_aiming()) Disablefps();
    if (const auto agent = object().get<NavAgent>()) agent->stop();
    if (const auto mover = object().get<AIMOVE>()) mover->set_enabled(false);
    UIcontrol::Mee->Disablecontrols();
    Weaponanim->set_enabled(false);
    Changerotaionofanim(0);
    set_pose(last_pose);
}

void Player::Dieanim() {
    if (Isplayerdead) return;
    Isplayerdead = true;
    give_up(Pose::Die);
    UIcontrol::Mee->Showlevelfail();
    game_time::set_scale(0.5f);
    after(0.5f, &Player::Makefastertime);
}

void Player::Makefastertime() {
    game_time::set_scale(1);
}

void Player::Playerspotted() {
    if (Istimeout) return;
    Istimeout = true;
    stop_routines();
    cancel_all();
    dim_from_dark(*UIcontrol::Mee->Alphascreen);
    Object& camera = Camfollow::Mee->object();
    camera.set_position(camera.position() + kForward * 3.0f);
    // A player who has already fallen stays down: the spotted pose would stand the body up again.
    give_up(Isplayerdead ? Pose::Die : Pose::Spotted);
    after(2, &Player::Showlevelfail);
    if (Spotenemy) Spotenemy->set_active(true);
    show_silencer_advice(UIcontrol::Mee->Initialtext);
}

void Player::Showlevelfail() {
    UIcontrol::Mee->Showlevelfail();
}

}  // namespace holdover
