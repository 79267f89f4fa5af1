#include "game/combat/helpers.h"
#include "game/combat/melee.h"
#include "game/combat/player.h"
#include "game/combat/tutorial_steps.h"
#include "game/combat/ui_control.h"
#include "game/missions/cover_movement.h"
#include "game/missions/disableplayer_ai.h"
#include "game/missions/finishinganim.h"
#include "game/missions/move_ai.h"

namespace holdover {
namespace {

constexpr float kTakedownRange = 5;
// The screen dims for this long before each cut.
constexpr float kDimSeconds = 0.5f;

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

}  // namespace

void Player::Checkenemies() {
    if (MoveAI::Isattacking || is_aiming() || is_rising() || Isbombplace || Ismeleeattack) return;
    if (!UIcontrol::Mee->controls_shown()) return;
    for (const auto& overlay : owners_near<DisableplayerAI>(object().position(), kTakedownRange, "Enemyhead")) {
        const auto brain = overlay->object().get<MoveAI>();
        if (overlay->Isdestroyed || !brain || brain->Isseen || brain->Playerstate != MoveAI::State::Stay) continue;
        Opponentmelee::Meleeopponent = overlay->object();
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
    if (!set) return;
    for (const ObjectRef& other : Meleesetup->children())
        if (other->name.starts_with("Set")) other->set_active(other == set);

    const bool toward_z = Checkwaypoints::Mee && Checkwaypoints::Mee->Playercount == 0;
    const Vec2 sides = toward_z ? Vec2{2.5f, -2.25f} : Vec2{-2.5f, 2.5f};
    Meleesetup->set_local_position({opponent.position().x > object().position().x ? sides.x : sides.y, 0.8f, 3.22f});

    for (const ObjectRef& figure : figures_of(opponent)) {
        figure->set_active(false);
        hud.Meleeenemyname = figure->name;
    }
    for (const ObjectRef& figure : figures_of(*set)) figure->set_active(figure->name == hud.Meleeenemyname);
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
    if (Opponentmelee::Meleeopponent)
        for (const ObjectRef& figure : figures_of(*Opponentmelee::Meleeopponent)) figure->set_active(true);
    if (missed && !Level2help::Mee) MoveAI::Isattacking = true;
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
