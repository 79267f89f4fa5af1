#pragma once

#include <string>
#include <string_view>

namespace holdover {

class Driver;

// Carries out one line of the playtest protocol (docs/playtest.md) and returns its answer, one line of JSON.
std::string run_command(Driver& driver, std::string_view line);

}  // namespace holdover
