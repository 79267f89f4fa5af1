#pragma once

#include <functional>
#include <vector>

#include "engine/scene/object.h"

namespace holdover {

class Bot;

// A tactic looks at the world and either declines, or plays for a moment (at least one frame) and returns true.
// The bot takes the first that accepts, in the order of the list in bot.cpp, and then asks them all again.
namespace tactics {

bool confirm_briefing(Bot& bot);
bool wait_for_controls(Bot& bot);
bool use_medikit(Bot& bot);
bool duck_when_hurt(Bot& bot);
bool swap_empty_gun(Bot& bot);
bool stop_van(Bot& bot);
bool shoot_threat(Bot& bot);
bool shoot_barrel(Bot& bot);
bool shoot_enemy(Bot& bot);
bool go_to_objective(Bot& bot);
bool advance(Bot& bot);
bool keep_down(Bot& bot);
bool take_down(Bot& bot);
bool knife_the_unwary(Bot& bot);
bool flush_out_with_grenade(Bot& bot);
bool follow_hints(Bot& bot);
bool leave_finished_lesson(Bot& bot);

// What tactics are made of.

// The roots of the enemies who are still alive.
std::vector<ObjectRef> living_enemies();
// Whether a shot from the player's standing position at the middle of this collider would hit it.
bool is_in_sight(Object& part);
// Rises, aims by dragging and fires once the gun is on the collider. Returns after a shot, or when the chance is gone.
// With `moment`, it holds its fire until that is true.
void shoot_at(Bot& bot, ObjectRef part, const std::function<bool()>& moment = {});
// False if none of them is in sight.
bool shoot_first_exposed(Bot& bot, const std::vector<ObjectRef>& enemies);
void take_cover(Bot& bot);

enum class Throwable { Knife, Grenade };
// From cover: draws one, taps the enemy's target icon and waits until it has landed. Puts it away again and returns
// false if there is no icon to tap.
bool throw_at(Bot& bot, Throwable kind, ObjectRef enemy);

// The move points that can be used now.
std::vector<ObjectRef> open_move_points();
// From cover: turns the camera to the point and taps it. Returns whether the player set off.
bool run_to(Bot& bot, ObjectRef point);

}  // namespace tactics
}  // namespace holdover
