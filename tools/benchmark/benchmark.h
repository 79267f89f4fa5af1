#pragma once

#include <vector>

#include "benchmark/verdict.h"

namespace holdover {

class Driver;

// Plays the game and prints what it costs, each figure beside its budget.
class Benchmark {
public:
    // The driver must have just been made.
    explicit Benchmark(Driver& driver) : driver_(driver) {}

    // Comes first, and returns in the menu.
    void launch();
    // Loads each of these levels and has the bot play it for that long.
    void layouts(const std::vector<int>& levels, float seconds);
    // The simulation of ever larger firefights.
    void crowds();
    // Plays the campaign's first levels to their ends, with the result screen and the menu between them.
    void endurance(int levels);
    void peak_memory();

    int misses() const { return verdict_.misses(); }

private:
    // Returns the milliseconds of work from the request to the level's first finished picture.
    float load(int level);
    float simulate_crowd(int enemies);
    void reach_menu();
    // A mark for a figure that is over its budget, which also counts as a miss.
    char judge(float figure, float budget) { return verdict_.over(figure, budget); }

    Driver& driver_;
    Verdict verdict_;
};

}  // namespace holdover
