#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/state/options.h"
#include "platform/device.h"

namespace holdover {

// What both programs can be told on the command line or in settings.ini.
struct Settings {
    std::string data_dir;
    int width = 1280;
    int height = 720;
    // False once a size is given.
    bool may_go_full_screen = true;
    device::NetworkMode network = device::NetworkMode::Auto;
    bool dev_keys = false;
    Options game;
    // For each flag read from the file, where each of its values was written: "FILE: line N: KEY".
    std::map<std::string, std::vector<std::string>> read_from;

    // How a message names where a flag's value was given: the flag itself, or the file's line and key. `value`
    // counts the values of a flag that may be repeated.
    std::string where(const std::string& flag, std::size_t value = 0) const {
        const auto lines = read_from.find(flag);
        return lines != read_from.end() && value < lines->second.size() ? lines->second[value] : flag;
    }
};

struct Flag {
    // With its dashes.
    std::string name;
    // What the help calls its value; empty for a switch.
    std::string value_name;
    std::string help;
    // Called with each value given, in order. Returns false for a bad one.
    std::function<bool(const std::string&)> accept;
    // What a value of the right form must also meet, told with a bad one; empty if the form is all.
    std::string bounds;

    // What a bad value is told it should have been.
    std::string expected() const { return bounds.empty() ? value_name : value_name + " with " + bounds; }
};

// Fills `settings` from the command line and, for flags not given there, from settings.ini in the data folder.
// Returns an exit code if the program should end at once; the help, or one line about the mistake, has been printed.
std::optional<int> read_settings(int argc, const char* const* argv, Settings& settings, std::vector<Flag> more = {});

}  // namespace holdover
