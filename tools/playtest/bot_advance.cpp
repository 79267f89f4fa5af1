/*
 * Moves the player on to another cover once the bot has been idle for a while. Open points are
 * first thinned out by their lead over the player and the enemies, then the least tried one is
 * turned to and tapped. The route and the idle time are kept in the bot, so they carry over from
 * one call to the next.
 */
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "game/combat/player.h"
#include "game/combat/ui_control.h"
#include "game/missions/cover_movement.h"
#include "playtest/bot.h"
#include "playtest/bot_tactics.h"
#include "playtest/driver.h"

// Going from cover to cover.
namespace holdover::tactics {
namespace {

// After this long with nothing in sight it moves up, keeping its distance; after the longer time it goes anywhere.
constexpr float kPatience = 3;
constexpr float kLongestWait = 18;
constexpr float kSafeDistance = 7;

// A point is tapped once it is inside this part of the screen, clear of the buttons.
constexpr Rect kTappable{0.25f, 0.3f, 0.5f, 0.5f};
constexpr float kLongestTurn = 3;
constexpr float kTurnPixels = 6;
constexpr float kSettlingTime = 0.3f;

// Metres ahead of the player.
float lead_of(const Object& object) {
    // The direction makes forward positive: at -1, a point at z 10 leads a player at z 25 by 15.
    return (object.position().z - Player::Mee->object().position().z) * Checkwaypoints::Mee->direction();
}

Vec3 on_viewport(Object& point) {
    return Player::Mee->Maincam->get<Camera>()->world_to_viewport(point.get<Collider>()->world_center());
}

void turn_to(Bot& bot, Object& point) {
    const double start = game_time::real_now();
    while (bot.in_scene() && game_time::real_now() - start < kLongestTurn) {
        const Vec3 place = on_viewport(point);
        if (place.z > 0 && kTappable.contains(Vec2(place))) break;
        // A point behind the camera is projected mirrored, so the drag is reversed; otherwise the
        // view would turn away from it.
        const Vec2 off_centre = (Vec2(place) - kTappable.centre()) * (place.z > 0 ? 1.0f : -1.0f);
        bot.drag(glm::normalize(off_centre) * kTurnPixels);
    }
    // The view has to come to rest before run_to works out where to tap.
    bot.lift_fingers();
    bot.rest(kSettlingTime);
}

}  // namespace

std::vector<ObjectRef> open_move_points() {
    std::vector<ObjectRef> points = scene::find_all_tagged("CanmoveLeft");
    std::ranges::copy(scene::find_all_tagged("CanmoveRight"), std::back_inserter(points));
    return points;
}

bool run_to(Bot& bot, ObjectRef point) {
    turn_to(bot, *point);
    if (!bot.in_scene()) return false;
    bot.driver().tap(Vec2(on_viewport(*point)) * screen::size());
    return bot.in_scene() && UIcontrol::Mee->Iscontrol;
}

bool advance(Bot& bot) {
    const double idle = game_time::now() - bot.last_busy;
    if (idle < kPatience) return false;

    std::vector<ObjectRef> points = open_move_points();
    // While patience lasts, an enemy 20 ahead rules out points more than 13 ahead, and one less
    // than 14 ahead rules out all of them.
    if (idle < kLongestWait) {
        const std::vector<ObjectRef> enemies = living_enemies();
        std::erase_if(points, [&](const ObjectRef& point) {
            const auto too_near = [&](const ObjectRef& enemy) {
                return lead_of(*enemy) < lead_of(*point) + kSafeDistance;
            };
            return lead_of(*point) < kSafeDistance || std::ranges::any_of(enemies, too_near);
        });
    }
    // Even in the end it goes back no further than this.
    std::erase_if(points, [](const ObjectRef& point) { return lead_of(*point) < -kSafeDistance; });
    if (points.empty()) return false;

    // Leaves the sights first; the move itself is left to a later call.
    if (Player::Mee->is_aiming()) {
        take_cover(bot);
        return true;
    }
    // The nearest of those it has tried least.
    const ObjectRef next = std::ranges::min(points, {}, [&](const ObjectRef& point) {
        // The count of tries decides before the lead, so an untried point 12 ahead beats one 8
        // ahead that was tried once.
        return std::pair(std::ranges::count(bot.route, point), lead_of(*point));
    });
    // Noted before the run, so that a run that fails counts as a try as well and another point
    // gets its turn.
    bot.route.push_back(next);
    run_to(bot, next);
    bot.last_busy = game_time::now();
    return true;
}

}  // namespace holdover::tactics
