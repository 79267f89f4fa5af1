/*
 * Fills in, repairs and changes the values in the save store. One table holds the default of each
 * key and, for item strings, the highest digit allowed. Both write_save_defaults and the item
 * functions repair strings against it, so a damaged string reads as valid even before it has been
 * written back. Coins are spent through add_saved, and the sound switch is saved first and then
 * copied into the global mute.
 */
#include "game/state/save_data.h"

#include <algorithm>
#include <limits>
#include <variant>

#include "engine/audio/audio.h"
#include "platform/log.h"

namespace holdover {
namespace {

using Keys = UpgradepageState;

struct Default {
    const char* key;
    std::variant<int, std::string_view> value;
    // For item strings, the highest digit that may stand in them.
    char highest_digit = 0;
};

constexpr Default kDefaults[] = {
    {Keys::Knifesavailable, 0},
    {Keys::Bombsavailable, 0},
    {Keys::Medikitavailable, 1},
    {Keys::Earnedcash, 100},
    {Keys::Snippergunsunlocked, "100000", '2'},
    {Keys::Assaultgunsunlocked, "100000", '2'},
    {Keys::Snippergunammo, "000000", '9'},
    {Keys::Snippergunscope, "000000", '9'},
    {Keys::Snippergunsilent, "000000", '9'},
    {Keys::Assalutgunammo, "000000", '9'},
    {Keys::Assalutgunscope, "000000", '9'},
    {Keys::Assalutgunsilent, "000000", '9'},
    {Keys::Levelsunlocked, 1},
    {Keys::Armorunlocked, "000000", '2'},
    {Keys::Equipmentunlocked, "000000", '2'},
    {Keys::Meleeunlocked, "00000", '2'},
    {Keys::Totalkills, 0},
    {Keys::Totalheadshots, 0},
    {Keys::Totalsilentkills, 0},
    {Keys::Totalbombkills, 0},
    {Keys::Totalmeleeunlocked, 0},
    {Keys::Failcount, 0},
    {Keys::Issoundmute, 1},
    {PremenuState::Isshown, "false"},
    {Keys::Isshare, "false"},
};

// The stored item string, with the default's character wherever it has no valid one.
std::string repaired(const Default& entry) {
    // Throws for an integer entry, so both callers test highest_digit first.
    const auto fresh = std::get<std::string_view>(entry.value);
    std::string items = save::get_string(entry.key);
    // Only ever lengthens the string. The zero characters added here fail the digit test below and
    // so take the default: with the default "100000" and highest digit '2', a stored "1x2" becomes
    // "102000".
    items.resize(std::max(items.size(), fresh.size()));
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] < '0' || items[i] > entry.highest_digit) items[i] = i < fresh.size() ? fresh[i] : '0';
    return items;
}

std::string item_string(std::string_view key) {
    const auto entry = std::ranges::find(kDefaults, key, &Default::key);
    // Integer and plain text keys are refused too, since their highest_digit is 0.
    if (entry == std::end(kDefaults) || !entry->highest_digit) fault(std::string(key) + " is not an item string");
    return repaired(*entry);
}

}  // namespace

MuteFlag& MuteFlag::operator=(bool muted) {
    muted_ = muted;
    audio::set_muted(muted);
    return *this;
}

void write_save_defaults() {
    for (const Default& entry : kDefaults) {
        // An existing integer or plain text is kept whatever it holds; only item strings are
        // checked.
        if (!save::has(entry.key)) {
            if (const int* number = std::get_if<int>(&entry.value))
                save::set_int(entry.key, *number);
            else
                save::set_string(entry.key, std::get<std::string_view>(entry.value));
        } else if (entry.highest_digit && repaired(entry) != save::get_string(entry.key)) {
            log::warning("The saved value of {} was damaged and has been repaired", entry.key);
            save::set_string(entry.key, repaired(entry));
        }
    }
}

int add_saved(std::string_view key, int amount) {
    using Limits = std::numeric_limits<int>;
    // The 0LL widens the sum before the addition, so it cannot overflow: 2147483647 plus 1 is
    // clamped back to 2147483647.
    const auto sum = std::clamp<long long>(save::get_int(key) + 0LL + amount, Limits::min(), Limits::max());
    save::set_int(key, static_cast<int>(sum));
    return static_cast<int>(sum);
}

int coins() {
    return save::get_int(Keys::Earnedcash);
}

bool spend_coins(int price) {
    if (coins() < price) return false;
    add_saved(Keys::Earnedcash, -price);
    return true;
}

int item_digit(std::string_view key, int index) {
    return item_string(key).at(index) - '0';
}

void set_item_digit(std::string_view key, int index, int digit) {
    std::string items = item_string(key);
    // The digit must lie between 0 and the entry's highest, or the next read replaces it with the
    // default. An index past the end throws.
    items.at(index) = static_cast<char>('0' + digit);
    save::set_string(key, items);
}

void apply_saved_mute() {
    // The switch runs opposite to the mute: a saved 0 gives true. Assigning to the flag also mutes
    // the audio itself.
    PausescreenState::Ismute = save::get_int(Keys::Issoundmute, 1) == 0;
}

void set_sound_on(bool on) {
    // Must be saved first, because apply_saved_mute reads the value back from the store.
    save::set_int(Keys::Issoundmute, on ? 1 : 0);
    apply_saved_mute();
}

}  // namespace holdover
