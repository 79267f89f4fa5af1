/*
 * Plays the tutorial lessons by reading which hint is up and, after a pause in most cases, making
 * the gesture it asks for. follow_hints picks the lesson that exists, and the matching follow acts
 * on its Helpcount. Steps without a case are declined, which leaves the frame to another tactic.
 * leave_finished_lesson deals with the end, once the controls are gone and Tap can be tapped.
 */
#include "engine/render/screen.h"
#include "game/combat/player.h"
#include "game/combat/ui_control.h"
#include "game/tutorial/lessons.h"
#include "playtest/bot.h"
#include "playtest/bot_tactics.h"
#include "playtest/driver.h"

// Doing as the lessons' hints say. Shooting and takedowns are left to the usual tactics.
namespace holdover::tactics {
namespace {

constexpr float kReadingTime = 1;

void read_and_tap(Bot& bot, const char* button) {
    bot.rest(kReadingTime);
    bot.tap(button);
}

bool follow(Bot& bot, const Level1help& lesson) {
    switch (lesson.Helpcount) {
        case Level1help::Look:
            bot.rest(kReadingTime);
            bot.driver().drag(Vec2(0.45f, 0.5f) * screen::size(), Vec2(0.55f, 0.5f) * screen::size());
            return true;
        case Level1help::TakeAim: read_and_tap(bot, "Dock"); return true;
        case Level1help::ZoomIn: read_and_tap(bot, "Zoom"); return true;
        default: return false;
    }
}

// Needs at least one living enemy, since the minimum of an empty range is undefined.
ObjectRef nearest_enemy() {
    return std::ranges::min(living_enemies(), {}, [](const ObjectRef& enemy) {
        return distance(enemy->position(), Player::Mee->object().position());
    });
}

bool follow(Bot& bot, const Level2help& lesson) {
    switch (lesson.Helpcount) {
        case Level2help::Heal: read_and_tap(bot, "Medikit"); return true;
        case Level2help::DrawKnife: read_and_tap(bot, "Checkknifes"); return true;
        case Level2help::ThrowKnife: throw_at(bot, Throwable::Knife, nearest_enemy()); return true;
        case Level2help::Move:
            bot.rest(kReadingTime);
            // The list is taken once, before the first run; points that open on the way wait for
            // another call.
            for (const ObjectRef& point : open_move_points()) run_to(bot, point);
            return true;
        case Level2help::Takedown:
            // With no takedown on offer, take_down returns without playing a frame. The step keeps
            // the promise that a tactic which accepts uses at least one.
            if (!take_down(bot)) bot.driver().step();
            return true;
        default: return false;
    }
}

}  // namespace

bool leave_finished_lesson(Bot& bot) {
    if (!in_tutorial() || UIcontrol::Mee->controls_shown() || !bot.driver().can_tap("Tap")) return false;
    read_and_tap(bot, "Tap");
    bot.rest(kReadingTime);
    return true;
}

// Level1help goes first if both exist; with neither, this declines.
bool follow_hints(Bot& bot) {
    return Level1help::Mee ? follow(bot, *Level1help::Mee) : Level2help::Mee && follow(bot, *Level2help::Mee);
}

}  // namespace holdover::tactics
