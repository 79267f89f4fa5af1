/*
 * Plays one level from its briefing to the result screen and sums up how it went. The notes on
 * health and armour are taken by the very condition that ends the play, so they follow the level
 * as it runs. An attempt that never starts or runs out of time keeps its default outcome, Stuck.
 */
#include "playtest/attempt.h"

#include "game/combat/player.h"
#include "game/missions/leveltarget.h"
#include "playtest/bot.h"
#include "playtest/driver.h"

namespace holdover {
namespace {

constexpr float kLongestStart = 20;
// Beyond the time limit, for the briefing and the cut-scenes.
constexpr float kOvertime = 60;

void take_notes(Attempt& attempt) {
    if (!Leveltarget::Mee || !Player::Mee) return;
    const Player& player = *Player::Mee;
    const float health = std::max(player.Health, 0.0f), armour = std::max(player.Armortemp, 0.0f) * player.Armorhealth;
    // Only drops are added: health going 100, 60, 90, 80 makes 40 + 10 = 50. The first note starts
    // from zero and so adds nothing.
    attempt.damage_taken += std::max(attempt.health - health, 0.0f) + std::max(attempt.armour - armour, 0.0f);
    attempt.health = health;
    attempt.armour = armour;
}

}  // namespace

Attempt attempt_level(Driver& driver, Conduct conduct) {
    Attempt attempt;
    if (!driver.until([] { return Leveltarget::Mee && game_time::scale() == 0; }, kLongestStart)) return attempt;
    attempt.time_limit = Leveltarget::Mee->Timeseconds;
    driver.tap("Okbtn");
    if (conduct == Conduct::PlayAlerted && !Leveltarget::Mee->Issilenmission) driver.key(Key::Space);

    const auto is_over = [&] {
        take_notes(attempt);
        return scene::name() == "Levelcomplete";
    };
    const float limit = static_cast<float>(attempt.time_limit) + kOvertime;
    conduct == Conduct::Idle ? driver.until(is_over, limit) : Bot(driver).play(limit, is_over);
    // Asked afresh, because the play may also have stopped at the limit.
    if (!is_over()) return attempt;

    using Result = ChecklevelstatusState;
    attempt.outcome = Result::Showgroup == Result::kWon ? Attempt::Outcome::Won : Attempt::Outcome::Lost;
    attempt.seconds_used = attempt.time_limit - Result::remainingDuration;
    attempt.kills = Result::Noofkilled;
    return attempt;
}

}  // namespace holdover
