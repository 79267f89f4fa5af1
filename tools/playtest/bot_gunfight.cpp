/*
 * Picks a living enemy, finds a part of him that can be seen and steers the gun onto it by
 * dragging the view. Enemies are ranked by distance, adjusted for firing and running, and the
 * first with an exposed part is shot at. Sight is tested by a ray from the eye, but the trigger
 * waits on a ray along the gun's own line of fire. A call may end after zooming or standing up, so
 * the shot itself can take several calls.
 */
#include "engine/nav/nav_agent.h"
#include "engine/scene/scene.h"
#include "game/combat/cameras.h"
#include "game/combat/firearm.h"
#include "game/combat/helpers.h"
#include "game/combat/player.h"
#include "game/combat/ui_control.h"
#include "game/combat/weapon_set.h"
#include "game/missions/move_ai.h"
#include "game/missions/moveaiplayers.h"
#include "playtest/bot.h"
#include "playtest/bot_tactics.h"
#include "playtest/driver.h"

// Choosing a target and hitting it.
namespace holdover::tactics {
namespace {

// It is no quicker than a practised player.
constexpr float kReactionTime = 0.8f;
constexpr float kSteadyingTime = 0.35f;
constexpr float kLongestAim = 3;
constexpr float kTriggerTime = 0.25f;
constexpr float kScopeFrom = 15;
// The view trails the finger by about this long, so a runner is led by as much.
constexpr float kViewLag = 0.125f;
// A head is too small a target on a man who moves faster than this.
constexpr float kFastestHeadshot = 2.5f;
// A rocket that misses a head flies on.
constexpr int kLauncher = 6;
// What makes a target urgent, as so many metres nearer.
constexpr float kFiringBonus = 30;
constexpr float kRunningPenalty = 20;
constexpr float kWidestTurn = 95;

Vec3 eye() {
    return Player::Mee->object().position() + kUp * Player::kEyeHeight;
}

Vec3 middle_of(Object& part) {
    return part.get<Collider>()->world_center();
}

// The agent sits on the root, so a part moves as its whole body does. Without an agent the target
// counts as standing still and is not led.
Vec3 velocity_of(Object& part) {
    const auto agent = part.root().get<NavAgent>();
    return agent ? agent->velocity() : Vec3();
}

Ref<Firearm> gun() {
    return Weaponmanager::Mee->current_gun()->get<Firearm>();
}

// Yaw, and pitch counted upward.
Vec2 bearing(Vec3 direction) {
    return {yaw_of(direction), to_degrees(std::asin(unit(direction).y))};
}

// Yaw wraps around, so from 350 to 10 degrees is a turn of 20, not -340; pitch needs no wrapping.
Vec2 turn_between(Vec2 from, Vec2 to) {
    return {signed_angle(to.x - from.x), to.y - from.y};
}

// The drag that brings the gun's real line of fire, with its kick and sway, onto the point.
Vec2 drag_towards(Vec3 point) {
    const Object& rig = *Player::Mee->Fpssetup;
    const Camrotate& look = *rig.get<Camrotate>();
    const Ray line = gun()->aim();
    const Vec2 error = turn_between(bearing(line.direction), bearing(point - line.origin));
    // The view may still be turning towards its set rotation. That share is taken off, or it would
    // be dragged twice and overshoot: 10 degrees off with 4 under way leaves 6 to drag.
    const Vec2 under_way = turn_between(bearing(rig.forward()), {look.rotationX, look.rotationY});
    return (error - under_way) / look.degrees_per_pixel();
}

bool reaches(Ray line, Object& part) {
    // The ray stops at the first thing it meets, so cover in front of the part blocks it.
    const auto hit = physics::raycast(line, physics::kUnlimited, kShotMask);
    if (!hit) return false;
    // Unless it is after the head, any part of the man will do.
    return hit->object.get() == &part || (part.tag == "Enemy" && &hit->object->root() == &part.root());
}

bool can_shoot(const Bot& bot) {
    // The scene is tested first, because the player and the controls may be gone once it has been
    // left.
    return bot.in_scene() && Player::Mee->is_aiming() && UIcontrol::Mee->controls_shown() &&
           !UIcontrol::Mee->Isreloading && game_time::scale() != 0;
}

// Returns the first visible part in order of preference, or an empty reference if the enemy shows
// none.
ObjectRef exposed_part(Object& enemy) {
    constexpr std::array kHeadFirst{"Head", "Chest", "Hips", "Mask"};
    constexpr std::array kBodyFirst{"Hips", "Chest", "Head", "Mask"};
    const bool steady = length(velocity_of(enemy)) <= kFastestHeadshot;
    const bool head_first = steady && Weaponmanager::Changedweaponnumber != kLauncher;
    for (const char* name : head_first ? kHeadFirst : kBodyFirst) {
        const ObjectRef part = enemy.descendant(name);
        if (part && part->is_active() && is_in_sight(*part)) return part;
    }
    return {};
}

float cost_of(Object& enemy) {
    const auto brain = enemy.get<MoveAI>();
    const bool firing = brain && brain->Playerstate == MoveAI::State::Unhide;
    const bool running = length(velocity_of(enemy)) > kFastestHeadshot;
    // Lower is more urgent: a man firing from 40 metres costs 10 and goes before an idle one at
    // 15, while a runner at 10 costs 30.
    return distance(eye(), enemy.position()) - (firing ? kFiringBonus : 0) + (running ? kRunningPenalty : 0);
}

}  // namespace

std::vector<ObjectRef> living_enemies() {
    std::vector<ObjectRef> enemies = scene::roots();
    // MoveAI decides by Stopnow wherever it is present, and health counts only for a patrol
    // without it. Roots with neither are dropped.
    std::erase_if(enemies, [](const ObjectRef& root) {
        const auto brain = root->get<MoveAI>();
        const auto patrol = root->get<Moveaiplayers>();
        return !root->is_active() || !(brain ? !brain->Stopnow : patrol && patrol->Health > 0);
    });
    return enemies;
}

bool is_in_sight(Object& part) {
    const Vec3 line = middle_of(part) - eye();
    // Measured from the way the player's body faces, to either side, and tested before the ray is
    // cast.
    if (std::abs(signed_angle(yaw_of(line) - Player::Mee->object().euler().y)) > kWidestTurn) return false;
    return reaches({eye(), unit(line)}, part);
}

void shoot_at(Bot& bot, ObjectRef part, const std::function<bool()>& moment) {
    bot.last_busy = game_time::now();
    const bool far = distance(eye(), middle_of(*part)) > kScopeFrom;
    // Zooming uses up this call; the tactics have to choose the target again before a shot.
    if (far && !UIcontrol::Mee->Iszoomclicked && !UIcontrol::Mee->Isswaping) {
        bot.tap("Zoom");
        return;
    }
    if (!Player::Mee->is_aiming()) {
        bot.tap("Dock");
        return;
    }

    bot.rest(kReactionTime);
    const double start = game_time::now();
    std::optional<double> on_since;
    std::optional<double> fired_at;
    // The target may vanish during any frame, so the reference is tested before each use.
    while (can_shoot(bot) && part && game_time::now() - start < kLongestAim) {
        const double now = game_time::now();
        // Until the first shot, losing sight of the target ends the attempt. After it the trigger
        // time alone decides, so a target that drops out of sight does not cut the burst short.
        if (fired_at ? now - *fired_at > kTriggerTime : !is_in_sight(*part)) break;
        const bool on_target = reaches(gun()->aim(), *part);
        // The line of fire has to stay on the target without a break: on it from 10.0 it may fire
        // from 10.35, but one frame off starts the count again.
        on_since = on_target ? on_since.value_or(now) : std::optional<double>();
        const bool fire =
            on_since && now - *on_since >= kSteadyingTime && UIcontrol::Mee->Isfps && (!moment || moment());
        if (fire && !fired_at) fired_at = now;
        // A runner at 4 metres a second is aimed at half a metre ahead.
        const Vec2 drag = drag_towards(middle_of(*part) + velocity_of(*part) * kViewLag);
        bot.hold_fire(fire);
        bot.drag(drag);
    }
    // The loop can end with the trigger still held.
    bot.hold_fire(false);
    bot.last_busy = game_time::now();
}

bool shoot_enemy(Bot& bot) {
    std::vector<ObjectRef> enemies = living_enemies();
    // Equal costs keep the order of the scene's roots.
    std::ranges::stable_sort(enemies, {}, [](const ObjectRef& enemy) { return cost_of(*enemy); });
    return shoot_first_exposed(bot, enemies);
}

bool shoot_first_exposed(Bot& bot, const std::vector<ObjectRef>& enemies) {
    for (const ObjectRef& enemy : enemies) {
        if (const ObjectRef part = exposed_part(*enemy)) {
            shoot_at(bot, part);
            return true;
        }
    }
    return false;
}

}  // namespace holdover::tactics
