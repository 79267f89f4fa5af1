/*
 * Holds the price and stat tables of the shop and works out, from them and the save store, what
 * the player owns and how each gun performs. Ownership and upgrade levels are digits in saved
 * strings, found by a key for the gun's kind and the gun's index within that kind. stats_of turns
 * those levels into figures, and publish_stats copies them into the state shared with the weapons.
 * Browsing may leave another gun's figures there, so arm_for_level has to run last before a level
 * starts.
 */
#include "game/state/gear.h"

#include <algorithm>

#include "game/state/save_data.h"

namespace holdover::gear {
namespace {

using Keys = UpgradepageState;

// clang-format off
const std::array<Gun, 2 * kGunsPerKind> kGuns{{
    {1, "Kestrel", 4000, 24, 20, {14, 15, 17}, {55, 60, 65}, {2.8f, 2.6f, 2.4f},
     {{300, 28}, {500, 32}, {800, 36}}, {{400, 19}, {600, 18}, {900, 16}}, {{700, 1}}},
    {2, "Marten", 6500, 27, 20, {21, 23, 25}, {60, 65, 70}, {2.7f, 2.5f, 2.3f},
     {{600, 30}, {900, 36}, {1300, 42}}, {{700, 18}, {1100, 17}, {1600, 15}}, {{1100, 1}}},
    {3, "Badger", 16500, 30, 19, {30, 33, 36}, {66, 72, 78}, {2.6f, 2.4f, 2.2f},
     {{1200, 35}, {1800, 40}, {2600, 45}}, {{1500, 17}, {2200, 16}, {3200, 14}}, {{2200, 1}}},
    {4, "Warden", 26500, 36, 18, {43, 47, 52}, {72, 78, 84}, {2.5f, 2.3f, 2.1f},
     {{2000, 42}, {3000, 50}, {4200, 60}}, {{2400, 16}, {3600, 14}, {5000, 12}}, {{3500, 1}}},
    {5, "Breaker", 46500, 8, 30, {240, 240, 240}, {60, 60, 60}, {3, 3, 3}, {}, {}, {}},
    {6, "Thunderhead", 85000, 1, 20, {400, 400, 400}, {50, 56, 62}, {2.5f, 2.5f, 2.5f},
     {}, {{6000, 18}, {8000, 15}, {11000, 12}}, {}},
    {7, "Heron", 2000, 6, 14, {60, 66, 72}, {60, 66, 72}, {3, 2.8f, 2.6f},
     {{300, 7}, {500, 8}, {800, 10}}, {{400, 13}, {700, 12}, {1000, 10}}, {{800, 1}}},
    {8, "Lynx", 9000, 8, 13, {85, 93, 102}, {66, 72, 78}, {2.9f, 2.7f, 2.5f},
     {{700, 10}, {1100, 12}, {1600, 14}}, {{900, 12}, {1400, 11}, {2000, 9}}, {{1200, 1}}},
    {9, "Osprey", 25000, 8, 12, {120, 132, 145}, {72, 78, 84}, {2.8f, 2.6f, 2.4f},
     {{1500, 10}, {2200, 12}, {3200, 15}}, {{1900, 11}, {2800, 10}, {4000, 8}}, {{2500, 1}}},
    {10, "Wraith", 45000, 10, 11, {170, 187, 205}, {78, 84, 90}, {2.6f, 2.4f, 2.2f},
     {{2400, 12}, {3600, 14}, {5000, 16}}, {{3000, 10}, {4400, 9}, {6200, 7}}, {{4000, 1}}},
    {11, "Tundra", 65000, 10, 10, {240, 264, 290}, {82, 88, 94}, {2.5f, 2.3f, 2.1f},
     {{3400, 12}, {5000, 15}, {7000, 18}}, {{4200, 9}, {6200, 8}, {8600, 7}}, {{5500, 1}}},
    {12, "Monolith", 110000, 12, 10, {340, 374, 410}, {86, 92, 98}, {2.4f, 2.2f, 2},
     {{5000, 14}, {7500, 17}, {10000, 20}}, {{6000, 8}, {9000, 7}, {12000, 6}}, {{8000, 1}}},
}};
// clang-format on

constexpr Armour kArmours[] = {
    {"Scout vest", 1500, 40},   {"Patrol vest", 3500, 50},    {"Plate carrier", 7000, 60},
    {"Assault rig", 12000, 70}, {"Breacher suit", 19000, 85}, {"Bulwark", 28000, 100},
};

constexpr Pack kPacks[] = {
    {"Recruit pouch", 10000, 2, 1, 1, 8},   {"Raider satchel", 19000, 2, 2, 2, 3},
    {"Ranger rucksack", 31000, 4, 4, 3, 9}, {"Commando case", 37000, 4, 5, 3, 4},
    {"Ghost crate", 61000, 5, 6, 6, 10},    {"Arsenal locker", 72000, 10, 10, 10, 5},
};

constexpr MeleeWeapon kMeleeWeapons[] = {
    {"Combat knife", 1000}, {"Baton", 2500}, {"Machete", 5000}, {"Hatchet", 8000}, {"Sledgehammer", 12000},
};

int& selection(GunKind kind) {
    return kind == GunKind::Sniper ? Keys::Selectedsnipergun : Keys::Selectedassaultgun;
}

template <class Values>
auto at_level(const Values& values, int level) {
    // A level past the end keeps the last entry: scope level 3 still reads power[2], as the arrays
    // have three entries.
    return values[std::min<std::size_t>(level, values.size() - 1)];
}

template <class Weapons>
void publish_to(const GunStats& stats) {
    Weapons::Powervalue = static_cast<float>(stats.power);
    Weapons::Magazinesvalue = static_cast<float>(stats.rounds);
    Weapons::Scopevalue = static_cast<float>(stats.field_of_view);
    Weapons::Silencevalue = stats.silenced ? 1 : 0;
}

}  // namespace

const Kit kKnives{"Throwing knives", Keys::Knifesavailable, "pictures/knife", {200, 360, 480}};
const Kit kGrenades{"Grenades", Keys::Bombsavailable, "pictures/grenade", {300, 540, 720}};
const Kit kMedikits{"Medikits", Keys::Medikitavailable, "pictures/medikit", {250, 450, 600}};

const std::vector<Step>& Gun::steps(Upgrade line) const {
    return line == Upgrade::Magazine ? magazines : line == Upgrade::Scope ? scopes : silencers;
}

int Gun::rating() const {
    // An assault gun without magazine upgrades gets no burst factor: the Breaker rates 240, while
    // the Kestrel rates 14 * 4 = 56.
    const bool fires_bursts = kind() == GunKind::Assault && !magazines.empty();
    return power[0] * (fires_bursts ? 4 : 1);
}

std::string_view Gun::type_name() const {
    constexpr int kShotgun = 5, kLauncher = 6;
    if (kind() == GunKind::Sniper) return "Sniper rifle";
    return number == kShotgun ? "Shotgun" : number == kLauncher ? "Rocket launcher" : "Assault rifle";
}

const Gun& gun(int number) {
    // Numbers start at 1. One outside 1 to 12 makes at() throw instead of reading past the table.
    return kGuns.at(number - 1);
}

const Gun& gun(GunKind kind, int index) {
    // Sniper index 2 gives 2 + 1 + 6 = 9, the Osprey.
    return gun(index + 1 + (kind == GunKind::Sniper ? kGunsPerKind : 0));
}

const char* ownership_key(GunKind kind) {
    return kind == GunKind::Sniper ? Keys::Snippergunsunlocked : Keys::Assaultgunsunlocked;
}

const char* upgrade_key(GunKind kind, Upgrade line) {
    // Rows and columns follow the order of GunKind and Upgrade, whose values index the table;
    // reordering either enum means reordering this.
    constexpr const char* kKeys[2][3] = {{Keys::Snippergunammo, Keys::Snippergunscope, Keys::Snippergunsilent},
                                         {Keys::Assalutgunammo, Keys::Assalutgunscope, Keys::Assalutgunsilent}};
    return kKeys[static_cast<int>(kind)][static_cast<int>(line)];
}

bool owns(const Gun& gun) {
    return owns_item(ownership_key(gun.kind()), gun.index());
}

int level_of(const Gun& gun, Upgrade line) {
    // The cap keeps a saved digit from reaching past the line, and gives an empty line level 0
    // however high the digit, which stats_of relies on before it indexes.
    return std::min(item_digit(upgrade_key(gun.kind(), line), gun.index()), static_cast<int>(gun.steps(line).size()));
}

const Step* next_step(const Gun& gun, Upgrade line) {
    const int level = level_of(gun, line);
    // Level n means n steps bought, so steps[n] is the next one. The pointer leads into the gun's
    // own vector and lasts no longer than that.
    return level < std::ssize(gun.steps(line)) ? &gun.steps(line)[level] : nullptr;
}

GunStats stats_of(const Gun& gun) {
    // Scope levels also pick power and stability, and magazine levels the reload time. A Kestrel
    // at scope level 3 has a field of view of 16 from scopes[2], but power 17 and stability 65,
    // the same as at level 2.
    const int magazine = level_of(gun, Upgrade::Magazine), scope = level_of(gun, Upgrade::Scope);
    return {.power = at_level(gun.power, scope),
            .rounds = magazine > 0 ? gun.magazines[magazine - 1].value : gun.rounds,
            .field_of_view = scope > 0 ? gun.scopes[scope - 1].value : gun.field_of_view,
            .silenced = level_of(gun, Upgrade::Silencer) > 0,
            .stability = at_level(gun.stability, scope),
            .reload_time = at_level(gun.reload_time, magazine)};
}

void publish_stats(const Gun& gun) {
    (gun.kind() == GunKind::Sniper ? publish_to<SniperState> : publish_to<WeaponscriptState>)(stats_of(gun));
}

const Gun& equipped(GunKind kind) {
    // A selection counts only if it is of this kind and owned. Otherwise the first gun of the kind
    // serves, owned or not: the Kestrel or the Heron.
    for (const Gun& candidate : kGuns)
        if (candidate.number == selection(kind) && candidate.kind() == kind && owns(candidate)) return candidate;
    return gun(kind, 0);
}

void equip(const Gun& gun) {
    selection(gun.kind()) = gun.number;
}

void arm_for_level() {
    for (const GunKind kind : {GunKind::Sniper, GunKind::Assault}) {
        // Writes the fallback back into the selection, so that the selection and the published
        // stats belong to the same gun.
        equip(equipped(kind));
        publish_stats(equipped(kind));
    }
}

std::span<const Armour> armours() {
    return kArmours;
}

std::span<const Pack> packs() {
    return kPacks;
}

void grant_pack(int index) {
    if (index < 0 || index >= std::ssize(kPacks)) return;
    const Pack& pack = kPacks[index];
    // Stock adds up with each grant, while the armour and gun digits are set to 1, so granting a
    // pack twice leaves them at 1.
    add_saved(kGrenades.stock_key, pack.grenades);
    add_saved(kKnives.stock_key, pack.knives);
    add_saved(kMedikits.stock_key, pack.medikits);
    set_item_digit(Keys::Armorunlocked, index, 1);
    set_item_digit(ownership_key(gun(pack.gun_number).kind()), gun(pack.gun_number).index(), 1);
}

std::span<const MeleeWeapon> melee_weapons() {
    return kMeleeWeapons;
}

std::string armour_picture(int index) {
    return "pictures/armour" + std::to_string(index + 1);
}

std::string pack_picture(int index) {
    return "pictures/pack" + std::to_string(index + 1);
}

std::string melee_picture(int index) {
    return "pictures/melee" + std::to_string(index + 1);
}

}  // namespace holdover::gear
