#pragma once

#include <functional>
#include <string>
#include <vector>

namespace holdover {

// The exit code of a part that could not be measured.
constexpr int kCannotRun = 255;

// Runs this program again, in a process of its own started afresh, with these arguments after its name, and returns
// the exit code. Throws std::runtime_error, naming `part`, if the process cannot start, does not exit by itself or
// exits with kCannotRun.
int run_apart(const std::vector<std::string>& arguments, const std::string& part);

// Runs a part in the process that `run_apart` started. Returns the part's result, or kCannotRun after logging why it
// threw.
int run_here(const std::function<int()>& part);

}  // namespace holdover
