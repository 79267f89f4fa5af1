#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"

namespace holdover {

class Camera;

// The share of the screen's height that a finger needs.
constexpr float kLeastShareOfHeight = 0.09f;

// Checks the buttons of a world-space screen, the colliders below `root` that a finger can reach now: each whole on
// the screen, a finger high, and clear of the others. Colliders that stretch over most of the screen are shades that
// keep touches from what lies behind them. Those inside `scrolling` slide under the rest and off the screen, and need
// only be high enough. Returns how many it looked at.
int expect_usable_world_buttons(Object& root, const Object* scrolling = nullptr);

// Where the HUD's camera `overlay` draws a point that `eye` sees at `place`, in the HUD's own units.
Vec2 on_hud(const Camera& eye, const Camera& overlay, Vec3 place);

// The pixels that the collider's box covers, seen by the topmost camera that draws its layer.
std::optional<Rect> screen_rect(const BoxCollider& box);

}  // namespace holdover
