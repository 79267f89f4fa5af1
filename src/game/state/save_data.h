#pragma once

#include <string_view>

#include "game/state/shared_state.h"
#include "platform/save_store.h"

// The game's view of the save store.
namespace holdover {

// Writes the first-run default of every missing key, and repairs item strings that are short or hold other characters.
void write_save_defaults();

// Adds to an integer key, stopping at the ends of the 32-bit range. Returns the new value.
int add_saved(std::string_view key, int amount);

int coins();
// Takes the price if the balance covers it.
bool spend_coins(int price);

// Item strings hold one digit for each item of a shop page: owned or not, or the upgrade steps bought.
int item_digit(std::string_view key, int index);
void set_item_digit(std::string_view key, int index, int digit);
inline bool owns_item(std::string_view key, int index) {
    return item_digit(key, index) != 0;
}

// Sets the global mute from the saved switch; sets and saves both.
void apply_saved_mute();
void set_sound_on(bool on);

}  // namespace holdover
