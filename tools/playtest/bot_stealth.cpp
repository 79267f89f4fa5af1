/*
 * Spends the player's knives and grenades and carries out takedowns. knife_the_unwary and
 * flush_out_with_grenade decide when a throw is called for and which enemies deserve one, then
 * share throw_at_nearby, which checks stock, pause and range and hands one enemy to throw_at. They
 * also share bot.next_throw, so a knife that could not be thrown holds back grenades too.
 */
#include "engine/physics/collider.h"
#include "game/combat/melee.h"
#include "game/combat/player.h"
#include "game/combat/throwables.h"
#include "game/combat/ui_control.h"
#include "game/missions/disableplayer_ai.h"
#include "game/missions/leveltarget.h"
#include "game/missions/move_ai.h"
#include "game/tutorial/lessons.h"
#include "playtest/bot.h"
#include "playtest/bot_tactics.h"
#include "playtest/driver.h"
#include "playtest/sight.h"

// Knives, grenades and takedowns.
namespace holdover::tactics {
namespace {

// A little short of their real reach.
constexpr float kThrowingRange = 14.5f;
constexpr float kDrawingTime = 0.9f;
constexpr float kLongestThrow = 5;
// It gives up on a target icon that it could not reach, for this long.
constexpr float kThrowingPause = 20;

bool throw_at_nearby(Bot& bot, Throwable kind, int stock, bool (*is_worth_it)(Object& enemy)) {
    if (stock < 1 || Leveltarget::Mee->Issnipermode || in_tutorial() || game_time::now() < bot.next_throw) return false;
    for (const ObjectRef& enemy : living_enemies()) {
        if (distance(enemy->position(), Player::Mee->object().position()) > kThrowingRange) continue;
        if (!is_worth_it(*enemy)) continue;
        // Throws start from cover, so an aiming player spends this call getting down and the throw
        // is left to a later one.
        if (Player::Mee->is_aiming())
            take_cover(bot);
        else if (!throw_at(bot, kind, enemy))
            bot.next_throw = game_time::now() + kThrowingPause;
        // Only the first enemy that qualifies is tried. A failed throw still counts as played,
        // because drawing took time.
        return true;
    }
    return false;
}

bool is_in_hand(Throwable kind) {
    return kind == Throwable::Knife ? UIcontrol::Mee->Isknifes : UIcontrol::Mee->Isbombs;
}

}  // namespace

bool throw_at(Bot& bot, Throwable kind, ObjectRef enemy) {
    const char* button = kind == Throwable::Knife ? "Checkknifes" : "Checkbombs";
    // The button toggles: tapping it with this kind already in hand would put it away.
    if (!is_in_hand(kind)) bot.tap(button);
    bot.rest(kDrawingTime);
    if (!bot.in_scene()) return false;

    // A null enemy is allowed and ends up as a missing icon, so the weapon is drawn and put away
    // again.
    const auto overlay = enemy ? enemy->get<DisableplayerAI>() : nullptr;
    const ObjectRef icon = !overlay ? nullptr : kind == Throwable::Knife ? overlay->Knifeicon : overlay->Bombicon;
    if (const auto aim = icon && icon->get<Collider>()->is_running() ? sight::aim_at(*icon) : std::nullopt)
        bot.driver().tap(aim->pixel);
    if (!bot.in_scene()) return false;
    // Isthorwn shows whether the tap led to a throw; finding an icon to tap is not enough.
    if (!Enablebombset::Mee->Isthorwn) {
        if (is_in_hand(kind)) bot.tap(button);
        return false;
    }
    // Waits for both flags to clear. Running into the limit is not told apart from a landing: the
    // result is true either way.
    bot.driver().until([&] { return !bot.in_scene() || !(Enablebombset::Mee->Isthorwn || Player::Mee->Isthrow); },
                       kLongestThrow);
    bot.last_busy = game_time::now();
    return true;
}

bool take_down(Bot& bot) {
    if (!UIcontrol::Mee->Meleesetup->active_self()) return false;
    bot.last_busy = game_time::now();
    // Melee is tapped only while Hitcount is 1. At other counts a frame passes, so the caller can
    // ask again.
    if (UIcontrol::Mee->Rotateparent->get<Meleeclick>()->Hitcount == 1)
        bot.tap("Melee");
    else
        bot.driver().step();
    return true;
}

bool knife_the_unwary(Bot& bot) {
    if (MoveAIState::Isattacking || MoveAIState::Isenemyseen) return false;
    return throw_at_nearby(bot, Throwable::Knife, UIcontrol::Mee->Totalknifes, [](Object&) { return true; });
}

bool flush_out_with_grenade(Bot& bot) {
    if (!MoveAIState::Isattacking) return false;
    return throw_at_nearby(bot, Throwable::Grenade, UIcontrol::Mee->Totalbombs,
                           [](Object& enemy) { return enemy.get<MoveAI>()->Playerstate == MoveAI::State::Hide; });
}

}  // namespace holdover::tactics
