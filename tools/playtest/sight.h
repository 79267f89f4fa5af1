#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

// What a player can see and reach. Nothing here changes the game.
namespace holdover::sight {

// From best to worst.
enum class Access {
    Clear,
    // Another collider is in front; the game's own ray may well ignore it.
    Behind,
    // A canvas widget would take the touch.
    Covered,
};

struct Aim {
    Vec2 pixel;
    Access access = Access::Clear;
    ObjectRef obstacle;
};

// Where to touch the object: its centre if that is clear, otherwise its best point. Nothing if it is not on screen.
std::optional<Aim> aim_at(Object& object);
// The first of the objects with the best access.
std::optional<Aim> best_aim(const std::vector<ObjectRef>& objects);
// Where a finger can touch one of them, as `best_aim` has it; nothing if a canvas widget covers all that are on screen.
std::optional<Vec2> touch_point(const std::vector<ObjectRef>& objects);

// The topmost widget at the pixel or, without one, whatever the cameras' rays through it meet.
std::vector<ObjectRef> objects_under(Vec2 pixel);

// In pixels from the bottom left; nothing if it is inactive or out of every view.
std::optional<Vec2> screen_position(Object& object);

// Its own text or else the first active one below it.
std::optional<std::string> text_of(Object& object);
std::vector<std::string> visible_texts();

}  // namespace holdover::sight
