#include "engine/render/effects.h"
#include "game/combat/helpers.h"
#include "game/combat/hud_parts.h"
#include "game/combat/melee.h"
#include "game/combat/player.h"
#include "game/combat/takedown_stage.h"
#include "game/combat/ui_control.h"
#include "game/missions/disableplayer_ai.h"
#include "game/missions/finishinganim.h"
#include "game/missions/move_ai.h"
#include "game/tutorial/lessons.h"
#include "platform/log.h"

namespace holdover {
namespace {

float takedown_seconds(int type) {
    switch (type) {
        case 1: return 4.5f;
        case 4: return 7;
        case 5: return 6.5f;
        case 6: return 5;
        default: return 4;
    }
}

std::vector<ObjectRef> figures_of(const Object& owner) {
    auto figures = owner.children();
    std::erase_if(figures, [](const ObjectRef& child) { return child->tag != "AIcharacter"; });
    return figures;
}

// His rifle is hidden and shown with him: at his death it leaves his hands for a body of its own, which would otherwise
// hang in the air among the stand-ins, and lie on the ground after them with no one beside it.
void show_figure(const Object& enemy, bool shown) {
    for (const ObjectRef& figure : figures_of(enemy)) figure->set_active(shown);
    if (const auto brain = enemy.get<MoveAI>(); brain && brain->Gunobject) brain->Gunobject->set_active(shown);
    if (const auto shadow = enemy.get<BlobShadow>()) shadow->set_enabled(shown);
}

}  // namespace

// No offer while the player rises into the aim view, which would withdraw it, nor while the HUD is hidden: bringing the
// HUD back hides the prompt, and an offer left without one would still block the next.
void Player::Checkenemies() {
    if (MoveAI::Isattacking || is_aiming() || is_rising() || Isbombplace || Ismeleeattack) return;
    if (!UIcontrol::Mee->controls_shown()) return;
    for (const auto& overlay : owners_near<DisableplayerAI>(object().position(), kTakedownRange, "Enemyhead")) {
        const auto brain = overlay->object().get<MoveAI>();
        if (overlay->Isdestroyed || !brain || brain->Isseen || brain->Playerstate != MoveAI::State::Stay) continue;
        Opponentmelee::Meleeopponent = overlay->object();
        log::error("----- Meleeopponent = {}", overlay->object().name);
        Ismeleeattack = true;
        UIcontrol::Mee->Enablemelee();
        return;
    }
}

void Player::withdraw_melee_offer() {
    if (!Ismeleeattack) return;
    Ismeleeattack = false;
    UIcontrol::Mee->Enablecontrols();
}

Routine Player::Enablemelee() {
    Playersounds::Mee->cancel_all();
    if (Opponentmelee::Meleeopponent) UIcontrol::Mee->Disablecontrols();
    co_await seconds(kDimSeconds);
    if (has_lost()) co_return;
    if (!Opponentmelee::Meleeopponent) {
        end_takedown();
        co_return;
    }
    stage_takedown(*Opponentmelee::Meleeopponent);
    start(Disablemelee());
}

// The set's own figure stands in for the opponent's.
void Player::stage_takedown(Object& opponent) {
    UIcontrol& hud = *UIcontrol::Mee;
    const ObjectRef set = Meleesetup->child("Set" + std::to_string(hud.Meleetypeattack));
    for (const ObjectRef& other : Meleesetup->children())
        if (other->name.starts_with("Set")) other->set_active(other == set);

    for (const ObjectRef& figure : figures_of(opponent)) {
        hud.Meleeenemyname = figure->name;
        for (const ObjectRef& stand_in : figures_of(*set)) takedown_stage::disguise(*stand_in, *figure);
    }
    if (hud.Meleefail)
        log::error("-----11111111111");
    else
        log::error("-----000000000000 Meleetypeattack = {}", hud.Meleetypeattack);
    show_figure(opponent, false);
    takedown_stage::place(*Meleesetup, opponent, set->get_all_below<Melecam>(true).at(0)->viewpoints());
    Maincam->set_active(false);
    Meleesetup->set_active(true);
}

Routine Player::Disablemelee() {
    const float length = takedown_seconds(UIcontrol::Mee->Meleetypeattack);
    co_await seconds(length);
    const bool missed = UIcontrol::Mee->Meleefail;
    UIcontrol::Mee->Alphascreen->set_active(true);
    if (!missed && Opponentmelee::Meleeopponent)
        if (const auto brain = Opponentmelee::Meleeopponent->get<MoveAI>()) brain->Die();
    co_await seconds(kDimSeconds);

    end_takedown();
    if (!missed) Opponentmelee::Meleeopponent = {};
    if (Opponentmelee::Meleeopponent) show_figure(*Opponentmelee::Meleeopponent, true);
    if (missed && !Level2help::Mee) MoveAI::Isattacking = true;
}

// Losing the level is filmed by the cover camera, whatever else was on the screen.
void Player::break_off_takedown() {
    if (!Meleesetup->active_self()) return;
    stop_routines();
    end_takedown();
    if (Opponentmelee::Meleeopponent) show_figure(*Opponentmelee::Meleeopponent, true);
}

void Player::end_takedown() {
    const bool cut_scene = Finishinganim::Mee && Finishinganim::Mee->Isshown;
    Meleesetup->set_active(false);
    Maincam->set_active(!cut_scene);
    Ismeleeattack = false;
    if (!cut_scene) UIcontrol::Mee->Enablecontrols();
    Playersounds::Mee->Normalbreathsound();
}

}  // namespace holdover
