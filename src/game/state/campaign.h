#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/state/gear.h"

// The per-level tables that both menus and the result screen show. A level outside the campaign gets the entries of
// the nearest one inside it.
namespace holdover::campaign {

constexpr int kLevelCount = 100;
// Each is met four times, with harder records.
constexpr int kLayoutCount = 25;
// The mountains, where the player flies and the rotor is all there is to hear.
constexpr int kAirborneTheme = 5;

// From 1 to 4.
constexpr int round_of(int level) {
    return (level - 1) / kLayoutCount + 1;
}

// From 1 to 25: the place that a level of the campaign is played in.
constexpr int layout_of(int level) {
    const int rest = level % kLayoutCount;
    return rest == 0 ? kLayoutCount : rest;
}

struct LevelInfo {
    // From 1.
    int layout;
    int theme;
    std::string_view location;
    // The two task lines, filled in from the level's record so that they promise what the level asks.
    std::string kill_text, find_text;
    // Sprites: the place, and the kind of mission.
    std::string picture, task_icon;
    int reward;
    int time_bonus;
};

LevelInfo level_info(int level);

// The saved highest unlocked level, brought inside the campaign.
int highest_unlocked();
// Makes it the current selection, with its theme.
void select(int level);
// The scene of the current selection.
std::string selected_scene();

// What a player who only ever wins each level once can afford, and buys, before starting `level`.
struct Purchase {
    int level;
    // A gun, one level of one of its upgrades, or, without a gun, the armour of that index.
    int gun_number = 0;
    std::optional<gear::Upgrade> upgrade;
    int armour = 0;
};

std::span<const Purchase> shopping_list();

}  // namespace holdover::campaign

namespace holdover {

// Starts a level as the menu would, owning the gear that the campaign has paid for by then.
void start_level_as_in_campaign(int level);

}  // namespace holdover
