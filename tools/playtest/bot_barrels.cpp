#include "engine/scene/scene.h"
#include "game/combat/player.h"
#include "game/missions/explosives.h"
#include "game/missions/leveltarget.h"
#include "playtest/bot_tactics.h"

// Killing several with one shot.
namespace holdover::tactics {
namespace {

constexpr int kWorthABarrel = 2;
// Anyone this near the edge of the blast may be on either side of it when it comes.
constexpr float kMargin = 1.5f;

}  // namespace

bool shoot_barrel(Bot& bot) {
    if (Leveltarget::Mee->Issilenmission) return false;
    for (const ObjectRef& barrel : scene::find_all_tagged("Explosionbarell")) {
        const auto range = [&](const Object& other) { return distance(other.position(), barrel->position()); };
        const auto caught = std::ranges::count_if(
            living_enemies(), [&](const ObjectRef& enemy) { return range(*enemy) < Barellblast::kRadius - kMargin; });
        const bool safe = range(Player::Mee->object()) > Barellblast::kRadius + kMargin;
        if (caught < kWorthABarrel || !safe || !is_in_sight(*barrel)) continue;
        shoot_at(bot, barrel);
        return true;
    }
    return false;
}

}  // namespace holdover::tactics
