#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Everything the shop sells. Both menus, the kit shop and the campaign read these tables, so they cannot disagree.
namespace holdover::gear {

constexpr int kGunsPerKind = 6;

enum class GunKind { Sniper, Assault };
enum class Upgrade { Magazine, Scope, Silencer };

// One level of an upgrade line: its price, and the rounds or the field of view it brings.
struct Step {
    int cost;
    int value;
};

struct Gun {
    // The weapon number: 1 to 6 are assault guns, 7 to 12 sniper rifles.
    int number;
    std::string_view name;
    int price;
    int rounds;
    int field_of_view;
    // Damage of a hit and stability in percent, with no, one and two scope levels; the last level adds to neither.
    std::array<int, 3> power;
    std::array<int, 3> stability;
    // In seconds, with no, one and two magazine levels.
    std::array<float, 3> reload_time;
    // A line is empty if it could not affect this gun.
    std::vector<Step> magazines, scopes, silencers;

    GunKind kind() const { return number > kGunsPerKind ? GunKind::Sniper : GunKind::Assault; }
    // Its place in the carousel and in the save strings.
    int index() const { return (number - 1) % kGunsPerKind; }
    const std::vector<Step>& steps(Upgrade line) const;
    // The enemy health it is a match for: one hit of a sniper rifle, a short burst of anything else.
    int rating() const;
    // "Sniper rifle", "Shotgun" and so on.
    std::string_view type_name() const;
    std::string picture() const { return "pictures/gun" + std::to_string(number); }
};

const Gun& gun(int number);
const Gun& gun(GunKind kind, int index);

const char* ownership_key(GunKind kind);
const char* upgrade_key(GunKind kind, Upgrade line);
bool owns(const Gun& gun);
// The levels bought, never more than the line has.
int level_of(const Gun& gun, Upgrade line);
// The level that is on sale now; null if the line is complete or empty.
const Step* next_step(const Gun& gun, Upgrade line);

struct GunStats {
    int power, rounds, field_of_view;
    bool silenced;
    int stability;
    float reload_time;
};

// The shop shows a gun's power as ten times its damage.
constexpr int shown_power(int damage) {
    return 10 * damage;
}

// With the upgrades that have been bought.
GunStats stats_of(const Gun& gun);
// Hands the gun's stats to the weapons of its kind.
void publish_stats(const Gun& gun);

// The gun chosen for the next level, or the first of its kind if none that is owned has been.
const Gun& equipped(GunKind kind);
void equip(const Gun& gun);
// The last step before a level: it gets the equipped guns and their stats, whatever was browsed since.
void arm_for_level();

struct Armour {
    std::string_view name;
    int price;
    int durability;
};

std::span<const Armour> armours();
constexpr int armour_points(int index) {
    return 10 * (index + 1);
}

// A bundle. Pack n also holds armour n.
struct Pack {
    std::string_view name;
    int price;
    int grenades, knives, medikits;
    int gun_number;
};

std::span<const Pack> packs();
// Adds the pack's contents to the save store.
void grant_pack(int index);

struct MeleeWeapon {
    std::string_view name;
    int price;
};

std::span<const MeleeWeapon> melee_weapons();
constexpr int kBareHands = 1;
constexpr int takedown_of_weapon(int index) {
    return index + 2;
}

struct Kit {
    std::string_view name;
    const char* stock_key;
    std::string_view picture;
    // Of one, two and three.
    std::array<int, 3> prices;
};

extern const Kit kKnives, kGrenades, kMedikits;

// Sprites, by index.
std::string armour_picture(int index);
std::string pack_picture(int index);
std::string melee_picture(int index);

}  // namespace holdover::gear
