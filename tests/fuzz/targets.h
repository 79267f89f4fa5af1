#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "playtest/driver.h"

namespace holdover::fuzz {

// One kind of input that the game does not control.
struct Target {
    std::string_view name;
    // Sound inputs to start from.
    std::vector<std::string> (*samples)();
    // Hands the input to its reader, and the outcome to what can use it at once. The game must be in its menu.
    // Returns whether the reader took it.
    bool (*read)(const std::string& input);
    // Starts the game, so that the input reaches it as it would in life, and plays for a while.
    void (*play)(const Target& target, const std::string& input);
    // Where the server has it, if it is a download.
    std::string_view path = {};
};

std::span<const Target> targets();

// A small screen, a fixed date, a network, and a player who is past the lessons.
DriverOptions driver_options(const std::string& data_folder);

}  // namespace holdover::fuzz
