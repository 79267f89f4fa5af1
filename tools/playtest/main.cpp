/*
 * Plays the game from the terminal: flags fill the driver's options, then each line of standard
 * input runs as one command and its reply goes to standard output. Flags are parsed before the
 * driver exists, since it takes its options once, at construction. An exception ends the session
 * with a failure code.
 */
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/core/fault.h"
#include "platform/log.h"
#include "playtest/commands.h"
#include "playtest/driver.h"

namespace holdover {
namespace {

// The whole text has to be the number: "12" passes, while "12x", " 12" and an empty text fail.
template <class Number>
bool read_number(const std::string& text, Number& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

// The handlers keep a reference to `driver`, so it has to outlive the returned flags. Each returns
// false to refuse its text.
std::vector<Flag> driver_flags(DriverOptions& driver) {
    return {
        {"--seed", "N", "Fixes the random numbers",
         [&](const std::string& text) { return read_number(text, driver.seed); }},
        {"--now", "YYYY-MM-DDThh:mm:ss", "The local date at launch",
         [&](const std::string& text) { return (driver.now = wall_clock::parse(text)).has_value(); }},
        {"--save", "KEY=VALUE", "Written to the save store before boot; may be repeated",
         [&](const std::string& text) {
             // Splits at the first equals sign: "a=b=c" saves "b=c" under "a", and "a=" saves an
             // empty value. An empty key is refused.
             const std::size_t equals = text.find('=');
             if (equals == 0 || equals == text.npos) return false;
             driver.saves.emplace_back(text.substr(0, equals), text.substr(equals + 1));
             return true;
         }},
        {"--level", "N", "After boot, start this level with the gear the campaign has paid for by then",
         [&](const std::string& text) { return read_number(text, driver.level.emplace()) && driver.level > 0; }},
        {"--assets", "DIR", "Look for content here before the game's own assets",
         [&](const std::string& text) {
             // With an error code to fill, the check returns false for a path that cannot be
             // examined, where the other overload would throw.
             std::error_code unreadable;
             return std::filesystem::is_directory(driver.assets = text, unreadable);
         }},
        {"--no-boot", "", "Open the first scene at once, without the start-up and boot scenes",
         [&](const std::string&) { return !(driver.boot = false); }},
    };
}

}  // namespace
}  // namespace holdover

int main(int argc, char** argv) {
    using namespace holdover;

    DriverOptions driver_options;
    if (const auto exit_code = read_settings(argc, argv, driver_options.settings, driver_flags(driver_options)))
        return *exit_code;

    try {
        Driver driver(driver_options);
        Commands commands(driver);
        for (std::string line; std::getline(std::cin, line);)
            if (line.find_first_not_of(" \t\r") != line.npos) std::cout << commands.run(line) << std::endl;
    } catch (const std::exception& error) {
        log::alarm("{}", error.what());
        return EXIT_FAILURE;
    }
    // Read after the driver is destroyed, so faults counted during its teardown also fail the run.
    return fault_count() == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
