#pragma once

#include <string>

namespace holdover {

// The program started with this flag and a data folder runs only `measure_real_window_here`, and exits with its result.
constexpr const char* kRealWindowFlag = "--real-window";

// The real main loop in a real window at 1280x720, on an X server of its own: its pace and processor time in the menu
// and in a level, then while the window is minimised and once it is back. It runs in a process of its own, started
// afresh, because the game's state is global and the rest of the benchmark plays through the driver. Returns the
// number of figures over their budget; throws std::runtime_error if the part cannot be run.
int measure_real_window(const std::string& data_dir);
// The same in this process, which must not have started the game. Throws std::runtime_error if it cannot.
int measure_real_window_here(const std::string& data_dir);

}  // namespace holdover
