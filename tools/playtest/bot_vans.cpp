#include "engine/scene/scene.h"
#include "game/missions/explosives.h"
#include "game/missions/vans.h"
#include "playtest/bot.h"
#include "playtest/bot_tactics.h"

// Stopping the van.
namespace holdover::tactics {
namespace {

// It leaves the guards alone and lines up on the charge when the flagged van is this many seconds away.
constexpr float kLiningUpTime = 7;
constexpr float kFiringDistance = Bombexplosion::kRadius - 3;

}  // namespace

bool stop_van(Bot& bot) {
    if (!Vehicle::Mee || Vehicle::Isstop) return false;
    const auto bomb = scene::find_first<Bombexplosion>();
    if (!bomb || !is_in_sight(bomb->object())) return false;
    const ObjectRef charge = bomb->object();
    if (bomb->Stopingobj) {
        shoot_at(bot, charge);
        return true;
    }

    const auto gap = [&] { return distance(Vehicle::Mee->object().position(), charge->position()); };
    if (gap() > kFiringDistance + Vehicle::Mee->speed() * kLiningUpTime) return false;
    shoot_at(bot, charge, [&] { return gap() < kFiringDistance; });
    return true;
}

}  // namespace holdover::tactics
