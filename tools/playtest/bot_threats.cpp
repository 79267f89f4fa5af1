#include "game/missions/hostages.h"
#include "game/missions/move_ai.h"
#include "playtest/bot_tactics.h"

// The enemies who lose the level if they are left for later.
namespace holdover::tactics {
namespace {

bool is_pressing(const ObjectRef& enemy) {
    const auto brain = enemy->get<MoveAI>();
    return enemy->get<HostageAI>() || enemy->get<HostageAI2>() || (brain && brain->Reachtarget);
}

}  // namespace

// The hostage taker, the hostage killer and the runner. A hostage in the line of fire hides them like any wall.
bool shoot_threat(Bot& bot) {
    std::vector<ObjectRef> threats = living_enemies();
    std::erase_if(threats, std::not_fn(is_pressing));
    return shoot_first_exposed(bot, threats);
}

}  // namespace holdover::tactics
