/*
 * Reads the command line, runs the chosen parts and turns the outcome into an exit code. The same
 * program also serves as the child for a crowd or the real window: two options hidden from the
 * help select those, and they are handled before the plan so that a child measures its one part
 * alone. In the parent, `measure` makes the data folder, `run` collects the misses from the parts,
 * and success needs both no miss and no fault.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <numeric>

#include "benchmark/apart.h"
#include "benchmark/benchmark.h"
#include "benchmark/window.h"
#include "engine/core/fault.h"
#include "game/state/campaign.h"
#include "platform/log.h"
#include "playtest/driver.h"
#include "support/sample_server.h"
#include "support/temp_folder.h"

namespace holdover {
namespace {

struct Plan {
    std::vector<std::string> parts{"layouts", "crowds", "memory", "window"};
    std::vector<int> levels = std::vector<int>(campaign::kLayoutCount);
    float seconds = 25;
    Options::Menu menu = Options::Menu::Canvas;
    // With the network on and the sample documents served, so that ads and promotions show.
    bool ads = false;
    // Of the layouts and the memory rounds, which play in one process; each crowd plays on the first.
    std::uint64_t seed = 1;

    // Levels 1 up to the number of layouts, one of each.
    Plan() { std::iota(levels.begin(), levels.end(), 1); }
    bool has(const char* part) const { return std::ranges::count(parts, part) > 0; }
};

// Returns the number of figures over their budget.
int run(const Plan& plan, const std::string& data_dir) {
    Settings settings{.data_dir = data_dir, .network = device::NetworkMode::Off, .game = {.menu = plan.menu}};
    // Declared ahead of the driver, so it is destroyed after it and the game has its server to the
    // end.
    std::optional<SampleServer> server;
    if (plan.ads) {
        settings.network = device::NetworkMode::On;
        // The addresses must be in the settings before the driver is made from them below.
        server.emplace().serve_to(settings.game);
    }
    Driver driver({.settings = settings, .seed = plan.seed, .now = wall_clock::parse(kLaunchTime)});
    Benchmark benchmark(driver);
    benchmark.launch();
    if (plan.has("layouts")) benchmark.layouts(plan.levels, plan.seconds);
    if (plan.has("memory")) benchmark.endurance(2 * campaign::kLayoutCount);
    // Runs whatever parts were chosen. It follows the layouts and the memory rounds so that the
    // peak takes them in; the crowds and the window run in other processes and do not add to it.
    benchmark.peak_memory();
    if (plan.has("crowds")) benchmark.crowds(data_dir);
    const int window_misses = plan.has("window") ? measure_real_window(data_dir) : 0;
    return benchmark.misses() + window_misses;
}

// Runs the plan in a data folder of its own, and returns whether every figure was within its budget, without a fault.
bool measure(const Plan& plan) {
    const TempFolder data("holdover-benchmark");
    const int misses = run(plan, data.path());
    double load = 0;
    getloadavg(&load, 1);
    fmt::print("\n{} over budget, {} faults; the machine's load was {:.1f}\n", misses, fault_count(), load);
    // Faults are checked apart from the misses, since those of this process are not among them.
    return misses == 0 && fault_count() == 0;
}

}  // namespace
}  // namespace holdover

int main(int argc, char** argv) {
    using namespace holdover;

    Plan plan;
    CLI::App parser("Measures Holdover at 1280x720. A figure over its budget is marked with '!'.");
    // The default list doubles as the set of names that are allowed, so a new part has to be added
    // to it.
    parser.add_option("--only", plan.parts, "The parts to run")->check(CLI::IsMember(plan.parts));
    parser.add_option("--levels", plan.levels, "In place of the first level of each layout")
        ->check(CLI::Range(1, campaign::kLevelCount));
    parser.add_option("--seconds", plan.seconds, "How long each is played")->check(CLI::PositiveNumber);
    std::string real_window_dir;
    parser.add_option(kRealWindowFlag, real_window_dir)->group("");
    std::vector<std::string> crowd;
    // Takes exactly two values, the number of enemies and the data folder, in the order in which
    // `measure_crowd_here` gets them below.
    parser.add_option(kCrowdFlag, crowd)->expected(2)->group("");
    const std::map<std::string, Options::Menu> menus{{"canvas", Options::Menu::Canvas},
                                                     {"world", Options::Menu::World}};
    parser.add_option("--menu", plan.menu, "Which form of the menu to show")->transform(CLI::CheckedTransformer(menus));
    parser.add_flag("--ads", plan.ads, "Serve the sample ads and promotions on the loopback interface");
    parser.add_option("--seed", plan.seed, "Fixes the random numbers of the levels played in this process");
    CLI11_PARSE(parser, argc, argv);

    // Children write to the same output. Without a buffer, what this process printed before
    // starting one also appears before the child's lines.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (!real_window_dir.empty()) return run_here([&] { return measure_real_window_here(real_window_dir); });
    if (!crowd.empty()) return run_here([&] { return measure_crowd_here(std::stoi(crowd[0]), crowd[1]); });
    try {
        return measure(plan) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        log::alarm("{}", error.what());
        return EXIT_FAILURE;
    }
}
