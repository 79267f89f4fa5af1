/*
 * Describes each campaign level and can put the player into the state that a level expects. A
 * level number leads to a layout, and the layout to a theme, texts and icon, while the coins
 * follow from the level number alone. The theme also names the scene to load. The shopping list
 * says which gear belongs to which level, and start_level_as_in_campaign replays it into the save
 * before opening the scene.
 */
#include "game/state/campaign.h"

#include "game/state/level_data.h"
#include "game/state/lives.h"
#include "game/state/loading.h"
#include "game/state/save_data.h"

namespace holdover::campaign {
namespace {

// In the texts, "{kills}", "{target}" and "{second}" stand for the record's quota and named targets.
struct Layout {
    // Names both the background picture and the scene, so theme 2 means "pictures/theme2" and
    // "LEVEL2".
    int theme;
    std::string_view location, icon, kill_text, find_text;
};

// A row's position is its layout number less one: layout 3 is Sahrin Market, at index 2. Moving a
// row changes what the levels using those layouts show.
constexpr Layout kLayouts[kLayoutCount] = {
    {0, "Greywater Quay", "crosshair", "Eliminate {kills} guards", "Stay low between shots"},
    {0, "Fuel Sidings", "barrel", "Eliminate {kills} guards", "Advance through cover"},
    {1, "Sahrin Market", "wave", "Eliminate {kills} raiders", "Expect reinforcements"},
    {1, "Sahrin Rooftops", "sniper", "Eliminate {target}", "Stop him before he escapes"},
    {1, "Old Caravanserai", "boss", "Eliminate {target}", "Draw him out through his men"},
    {0, "Customs Pier", "silent", "Eliminate {kills} sentries", "Silencer needed: raise no alarm"},
    {2, "Camp Hoarfrost", "hostage", "Eliminate {kills} soldiers", "Do not hit the hostage"},
    {5, "Vulture Pass", "sniper", "Eliminate {kills} soldiers", "Fire from the helicopter"},
    {2, "Radar Ridge", "target", "Eliminate {target}", "Recover his files"},
    {2, "Icefall Depot", "extraction", "Eliminate {kills} soldiers", "Reach the extraction point"},
    {5, "Serpentine Road", "van", "Stop the armoured van", "Shoot the charge on the road"},
    {3, "Mangrove Landing", "helicopter", "Eliminate {kills} guerrillas", "Watch the sky"},
    {3, "Temple Camp", "hostage", "Eliminate {kills} guerrillas", "Stop the executioner"},
    {3, "River Mill", "target", "Eliminate {target} and {second}", "Both must fall"},
    {4, "Lantern Alley", "silent", "Eliminate {kills} lookouts", "Silencer needed: raise no alarm"},
    {0, "Leviathan Slipway", "bomb", "Eliminate {kills} guards", "Plant the bomb and get clear"},
    {4, "Meridian Avenue", "boss", "Eliminate {kills} gunmen", "Their boss is on his way"},
    {5, "Eagle Gate", "van", "Stop the armoured van", "Tip the barrier onto the road"},
    {1, "Dune Oasis", "target", "Eliminate {target}", "Find him among the patrols"},
    {4, "Halcyon Towers", "sniper", "Eliminate {kills} lookouts", "Silencer needed: raise no alarm"},
    {2, "Station Borealis", "extraction", "Eliminate {kills} soldiers", "Copy the server's data"},
    {3, "Canopy Stronghold", "crosshair", "Eliminate {kills} guerrillas", "Every kind of fighter is here"},
    {4, "Central Terminal", "defuse", "Eliminate {kills} gunmen", "Defuse the bomb in time"},
    {1, "Red Citadel", "boss", "Eliminate {target} and {second}", "Break their guard first"},
    {0, "Container Row", "boss", "Eliminate {target}", "Survive his air support"},
};

using enum gear::Upgrade;

// Each row holds a level, a gun number, an upgrade if it is one, and an armour index that counts
// only when the gun number is 0. A gun and upgrade listed twice mean two steps, as with the scope
// of gun 8 at levels 18 and 24, so the order of such rows matters.
constexpr Purchase kShoppingList[] = {
    {6, 7, Silencer},  {10, 8},           {14, 2},        {14, 8, Silencer},  {16, 0, {}, 0}, {17, 8, Magazine},
    {17, 2, Magazine}, {18, 8, Scope},    {19, 2, Scope}, {22, 0, {}, 1},     {24, 8, Scope}, {33, 9},
    {33, 9, Silencer}, {34, 9, Magazine}, {38, 3},        {41, 0, {}, 2},     {42, 9, Scope}, {43, 3, Magazine},
    {44, 3, Scope},    {46, 9, Scope},    {60, 10},       {60, 10, Silencer}, {64, 4},        {67, 10, Magazine},
    {68, 10, Scope},   {71, 0, {}, 3},    {85, 11},       {85, 11, Silencer}, {89, 5},        {93, 11, Scope},
    {96, 0, {}, 4},
};

// Steep at first, so that the second gun of each kind comes in time, with something over for medikits.
int reward_of(int level) {
    constexpr int kLastSteepLevel = 13;
    // Adds 110 a level up to level 13 and 60 after it: level 1 gives 850, level 13 gives 2170 and
    // level 14 gives 2230.
    const int coins = 850 + 110 * (std::min(level, kLastSteepLevel) - 1) + 60 * std::max(level - kLastSteepLevel, 0);
    // Rounds down to a whole ten. The present numbers already give one, so it tells only if they
    // change.
    return coins / 10 * 10;
}

std::string filled_in(std::string_view pattern, int level) {
    constexpr std::pair<std::string_view, const char*> kBlanks[] = {
        {"{kills}", "Enemiestokill"}, {"{target}", "Targetname1"}, {"{second}", "Targetname2"}};
    std::string text(pattern);
    for (const auto& [blank, attribute] : kBlanks) {
        const auto place = text.find(blank);
        if (place == text.npos) continue;
        // The fallback has to read well within the sentence: without a record, "Eliminate {kills}
        // guards" becomes "Eliminate the guards".
        std::string value = blank == "{kills}" ? "the" : "the target";
        if (const LevelRecord* record = level_record(level)) record->read(attribute, value);
        // Replaces the first occurrence only, so a pattern can use each blank once.
        text.replace(place, blank.size(), value);
    }
    return text;
}

void take(const Purchase& purchase) {
    if (purchase.gun_number == 0) {
        set_item_digit(UpgradepageState::Armorunlocked, purchase.armour, 1);
        // Overwrites the points of an earlier armour, so after a replay in list order the last
        // armour taken counts.
        PlayerState::Availablearmorhealth = gear::armour_points(purchase.armour);
        return;
    }
    const gear::Gun& gun = gear::gun(purchase.gun_number);
    if (purchase.upgrade) {
        // Counts this row and the earlier ones for the same gun and upgrade. It compares
        // addresses, so the purchase must be an element of kShoppingList itself and not a copy.
        // For the scope of gun 8 at level 24 the count is 2.
        const auto steps = std::ranges::count_if(kShoppingList, [&](const Purchase& other) {
            return other.gun_number == gun.number && other.upgrade == purchase.upgrade && &other <= &purchase;
        });
        // Keeps a higher level that the player already has, so a replay does not take an upgrade
        // away.
        const int level = std::max(static_cast<int>(steps), gear::level_of(gun, *purchase.upgrade));
        set_item_digit(gear::upgrade_key(gun.kind(), *purchase.upgrade), gun.index(), level);
    } else {
        set_item_digit(gear::ownership_key(gun.kind()), gun.index(), 1);
        // Each gun is equipped as it is taken, so later rows have the last word.
        gear::equip(gun);
    }
}

}  // namespace

LevelInfo level_info(int level) {
    // Out-of-range numbers get the nearest level's data: 0 is treated as 1. The time bonus grows
    // by 5 a level, from 100 at level 1 to 200 at level 21.
    level = std::clamp(level, 1, kLevelCount);
    const int number = layout_of(level);
    const Layout& layout = kLayouts[number - 1];
    return {.layout = number,
            .theme = layout.theme,
            .location = layout.location,
            .kill_text = filled_in(layout.kill_text, level),
            .find_text = filled_in(layout.find_text, level),
            .picture = "pictures/theme" + std::to_string(layout.theme),
            .task_icon = "icons/" + std::string(layout.icon),
            .reward = reward_of(level),
            .time_bonus = 100 + 5 * (level - 1)};
}

int highest_unlocked() {
    // A missing or stray saved value still gives a level that exists.
    return std::clamp(save::get_int(UpgradepageState::Levelsunlocked), 1, kLevelCount);
}

void select(int level) {
    LevelselectionState::Selectedlevel = level;
    LevelselectionState::Selectedthemenumber = level_info(level).theme;
}

std::string selected_scene() {
    // Reads the theme that select stored, so select has to run first. Levels of one theme share a
    // scene.
    return "LEVEL" + std::to_string(LevelselectionState::Selectedthemenumber);
}

std::span<const Purchase> shopping_list() {
    return kShoppingList;
}

}  // namespace holdover::campaign

void holdover::start_level_as_in_campaign(int level) {
    campaign::select(level);
    // Only ever raises the saved value: starting level 5 after unlocking 30 leaves it at 30.
    save::set_int(UpgradepageState::Levelsunlocked, std::max(level, save::get_int(UpgradepageState::Levelsunlocked)));
    // Goes through the list in order, as the equipping relies on it. For level 10 it takes the
    // silencer of gun 7 and then gun 8. Digits are set, not added to, so a repeated start does no
    // double counting.
    for (const campaign::Purchase& purchase : campaign::shopping_list())
        if (purchase.level <= level) campaign::take(purchase);
    // Comes after the purchases, so that the gear just taken is in place when the player is armed.
    gear::arm_for_level();
    apply_saved_mute();
    PlayerState::Availableinitialhealth = 100;
    CountTimer::Instance()->DecreaseLive();
    open_through_loading(campaign::selected_scene());
}
