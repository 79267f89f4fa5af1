#pragma once

#include <string>
#include <vector>

#include "benchmark/verdict.h"

namespace holdover {

class Driver;

// The program started with this flag, a number of enemies and a data folder runs only `measure_crowd_here`, and exits
// with the number of faults.
constexpr const char* kCrowdFlag = "--crowd";
// The wall clock's time at every launch, so that each process plays on the same day.
constexpr const char* kLaunchTime = "2027-01-31T12:00:00";

// Plays the game and prints what it costs, each figure beside its budget.
class Benchmark {
public:
    // The driver must have just been made.
    explicit Benchmark(Driver& driver) : driver_(driver) {}

    // Comes first, and returns in the menu.
    void launch();
    // The same, without a figure.
    void launch_quietly();
    // Loads each of these levels and has the bot play it for that long.
    void layouts(const std::vector<int>& levels, float seconds);
    // The simulation of ever larger firefights, each in a process of its own with a data folder inside this one.
    void crowds(const std::string& data_dir);
    // Returns the median milliseconds of a frame's simulation while that many enemies attack in the first layout.
    // Starts from the menu.
    float simulate_crowd(int enemies);
    // Plays the campaign's first levels to their ends, with the result screen and the menu between them.
    void endurance(int levels);
    void peak_memory();

    int misses() const { return verdict_.misses(); }

private:
    // Returns the milliseconds of work from the request to the level's first finished picture.
    float load(int level);
    void open();
    void reach_menu();
    // A mark for a figure that is over its budget, which also counts as a miss.
    char judge(float figure, float budget) { return verdict_.over(figure, budget); }

    Driver& driver_;
    Verdict verdict_;
};

// Launches the game in this process, which must not have started it, and measures that crowd alone. Writes the figure
// to a file in the data folder for `crowds` to read.
int measure_crowd_here(int enemies, const std::string& data_dir);

}  // namespace holdover
