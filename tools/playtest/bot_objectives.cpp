#include "game/combat/player.h"
#include "playtest/bot.h"
#include "playtest/bot_tactics.h"

// Running to the bomb or to the extraction.
namespace holdover::tactics {
namespace {

// It sets off once it has had nothing to shoot at for this long.
constexpr float kLull = 0.5f;

bool is_objective(const ObjectRef& point) {
    return point->name == "Bombplace" || point->name == "Bombdiffuse" || point->name == "Extractionpoint";
}

}  // namespace

// An objective that is out of range or out of sight is left to `advance`, which works its way nearer.
bool go_to_objective(Bot& bot) {
    const std::vector<ObjectRef> points = open_move_points();
    const auto objective = std::ranges::find_if(points, is_objective);
    if (objective == points.end() || game_time::now() - bot.last_busy < kLull) return false;
    if (!bot.route.empty() && bot.route.back() == *objective) return false;
    if (Player::Mee->is_aiming()) {
        take_cover(bot);
        return true;
    }
    bot.route.push_back(*objective);
    run_to(bot, *objective);
    return true;
}

}  // namespace holdover::tactics
