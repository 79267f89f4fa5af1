#include "game/combat/firearm.h"
#include "game/combat/player.h"
#include "game/combat/ui_control.h"
#include "game/combat/weapon_set.h"
#include "game/tutorial/lessons.h"
#include "playtest/bot.h"
#include "playtest/bot_tactics.h"
#include "playtest/driver.h"

// Staying alive and able to shoot.
namespace holdover::tactics {
namespace {

constexpr float kReadingTime = 0.5f;
constexpr float kHealBelow = 35;
// It ducks after losing this much in one go, and lets the burst pass.
constexpr float kTolerableLoss = 20;
constexpr float kDuckTime = 2;
// With nothing to shoot at, it stays up this long.
constexpr float kLookoutTime = 1.5f;
constexpr float kSwapTime = 2;

bool is_spent(ObjectRef gun) {
    const auto firearm = gun ? gun->get<Firearm>() : nullptr;
    return firearm && firearm->bulletsLeft <= 0 && firearm->magazines <= 0;
}

}  // namespace

bool confirm_briefing(Bot& bot) {
    if (game_time::scale() != 0 || !bot.driver().can_tap("Okbtn")) return false;
    bot.rest(kReadingTime);
    bot.tap("Okbtn");
    return true;
}

// The guns reload by themselves, and take the player behind cover to do it.
bool wait_for_controls(Bot& bot) {
    const UIcontrol& hud = *UIcontrol::Mee;
    const Player& player = *Player::Mee;
    if (hud.controls_shown() && !hud.Isreloading && !hud.Isdocking && !hud.Iscontrol && !player.Isrunning) return false;
    if (!hud.Isreloading && !hud.Isdocking) bot.last_busy = game_time::now();
    bot.lift_fingers();
    bot.driver().step();
    return true;
}

// Nobody dies in a lesson, and the buttons for these two may be out of use there.
bool use_medikit(Bot& bot) {
    if (in_tutorial()) return false;
    if (Player::Mee->Health >= kHealBelow || UIcontrol::Mee->Totalmedikits < 1) return false;
    if (Player::Mee->is_aiming() && !bot.driver().can_tap("Medikit"))
        take_cover(bot);
    else
        bot.tap("Medikit");
    return true;
}

bool duck_when_hurt(Bot& bot) {
    if (in_tutorial()) return false;
    const Player& player = *Player::Mee;
    if (!player.is_aiming()) bot.health_on_rising = player.Health;
    if (bot.health_on_rising - player.Health < kTolerableLoss) return false;
    take_cover(bot);
    bot.rest(kDuckTime);
    return true;
}

bool swap_empty_gun(Bot& bot) {
    if (!Player::Mee->is_aiming() || !is_spent(Weaponmanager::Mee->current_gun())) return false;
    bot.tap("Swap");
    bot.rest(kSwapTime);
    return true;
}

bool keep_down(Bot& bot) {
    if (!Player::Mee->is_aiming() || game_time::now() - bot.last_busy < kLookoutTime) return false;
    take_cover(bot);
    return true;
}

void take_cover(Bot& bot) {
    if (Player::Mee->is_aiming()) bot.tap("Dock");
}

}  // namespace holdover::tactics
