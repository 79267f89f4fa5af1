/*
 * Drives the game through a `Driver`, times its frames and prints the figures, marking those over
 * budget. `launch` or `launch_quietly` comes first and ends in the menu; `load` then starts a
 * level and returns the work it took to get there. Functions handed to the driver decide how a
 * frame is run, and those that refer to a method's locals are taken away before it returns. Crowds
 * take a longer way: a child process leaves its figure in a file, and its exit code carries the
 * faults.
 */
#include "benchmark/benchmark.h"

#include <fmt/core.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "benchmark/apart.h"
#include "engine/audio/output.h"
#include "engine/core/fault.h"
#include "engine/render/frame.h"
#include "engine/runtime.h"
#include "engine/scene/scene.h"
#include "engine/systems.h"
#include "game/combat/player.h"
#include "game/missions/move_ai.h"
#include "game/state/campaign.h"
#include "game/state/loading.h"
#include "playtest/bot.h"
#include "playtest/driver.h"
#include "playtest/meters.h"
#include "playtest/profile.h"

namespace holdover {
namespace {

using namespace meters;

namespace budget {
constexpr float kLaunchMs = 500;
constexpr float kLoadMs = 500;
constexpr float kFloorsPerFrame = 16;
constexpr float kP99OverMedian = 2;
constexpr float kSimulationMs = 0.3f;
constexpr float kMemoryMib = 200;
// Between two rounds through the same layouts; the allocator alone wanders by a few.
constexpr float kGrowthMib = 5;
}  // namespace budget

// Game seconds.
constexpr float kLongestWait = 30;
constexpr float kLongestLevel = 600;
constexpr float kCrowdSeconds = 10;
constexpr float kMenuSeconds = 2;

constexpr int kCrowds[] = {10, 30, 100};
// Enough to load everything that a level shows.
constexpr int kFramesPerPicture = 60;

float draw() {
    return frame::milliseconds_to_draw(render::draw);
}

float simulate() {
    return milliseconds_for([] { runtime::run_frame(Driver::kFrameSeconds, false); });
}

void run_frame_seldom_drawn() {
    // Draws one frame in sixty: those that begin with the counter at 59, 119 and so on. The others
    // get an empty function.
    const bool drawn = (game_time::frame() + 1) % kFramesPerPicture == 0;
    runtime::run_frame(Driver::kFrameSeconds, drawn ? std::function<void()>([] { draw(); }) : std::function<void()>());
}

void require(bool reached, std::string_view what) {
    if (!reached) throw DriverError(fmt::format("gave up waiting for {} in scene {}", what, scene::name()));
}

// Adds to the first layout's own guards, in rows across its apron. Each brings a place to fight from, as in a level;
// otherwise they would all stand inside each other behind the same few crates.
void raise_enemies_to(int total) {
    constexpr int kPerRow = 10;
    const Vec3 first{-13, 0, 14}, across{2.4f, 0, 0}, back{0, 0, 2.6f};
    const auto present =
        std::ranges::count_if(scene::roots(), [](ObjectRef root) { return bool(root->get<MoveAI>()); });
    // Enemy 23 stands in column 3 of row 2, at x = -13 + 3 * 2.4 = -5.8 and z = 14 + 2 * 2.6 =
    // 19.2. If enough are present already, none is added.
    for (int i = 0; i < total - present; ++i) {
        const Vec3 place = first + across * float(i % kPerRow) + back * float(i / kPerRow);
        scene::instantiate(Asset<Template>::named("level/cover_point"), scene::find("Waypoints"))->set_position(place);
        scene::instantiate(Asset<Template>::named("level/enemy"), place, from_euler({0, 180, 0}));
    }
}

constexpr const char* kCrowdFigureFile = "/sim_ms";

struct CrowdRun {
    float sim_ms;
    int faults;
};

// Each crowd is measured in a process of its own, on the same path from the launch. In one process a later crowd is
// laid out in the heap that the earlier levels freed, not in fresh memory, and its same work takes a tenth longer: the
// largest, always last, would be judged on different ground from the smallest.
CrowdRun measure_crowd_apart(int enemies, const std::string& data_dir) {
    const std::string own_dir = fmt::format("{}/crowd-{}", data_dir, enemies);
    const std::string part = fmt::format("the crowd of {}", enemies);
    std::filesystem::create_directories(own_dir);
    const int faults = run_apart({kCrowdFlag, std::to_string(enemies), own_dir}, part);
    float sim_ms = 0;
    // The exit code has no room for a fractional figure, so the child wrote it to this file. One
    // that is missing or unreadable counts as a failed part.
    if (!(std::ifstream(own_dir + kCrowdFigureFile) >> sim_ms)) throw std::runtime_error(part + " did not finish");
    return {sim_ms, faults};
}

}  // namespace

void Benchmark::launch() {
    open();
    // Read right after the first picture and before the menu is awaited, so the wait does not
    // enter the figure.
    const float launch_ms = milliseconds_since_launch();
    fmt::print("First frame {:.0f} ms{} after launch (budget {})\n", launch_ms, judge(launch_ms, budget::kLaunchMs),
               budget::kLaunchMs);
    reach_menu();
}

void Benchmark::launch_quietly() {
    open();
    reach_menu();
}

void Benchmark::open() {
    driver_.open_display();
    audio::open_loopback();
    draw();
}

void Benchmark::reach_menu() {
    driver_.run_frames_with(run_frame_seldom_drawn);
    require(driver_.until("Menu", kLongestWait).has_value(), "the menu");
    driver_.wait(kMenuSeconds);
    // Gives the driver back its own way of running frames, which also ends the sparse drawing that
    // `endurance` sets up.
    driver_.run_frames_with({});
}

float Benchmark::load(int level) {
    start_level_as_in_campaign(level);
    require(driver_.until("Loading", kLongestWait).has_value(), "the loading screen");
    // Shows the loading screen once, outside the sum that starts below.
    draw();

    float work_ms = 0;
    // Adds up only the time spent in simulation, so whatever the driver does between frames is
    // left out.
    driver_.run_frames_with([&] { work_ms += simulate(); });
    require(driver_.until(campaign::selected_scene(), kLongestWait).has_value(), "the level");
    driver_.step();
    // The function above refers to `work_ms`, so it must go before this method returns.
    driver_.run_frames_with({});
    return work_ms + draw();
}

void Benchmark::layouts(const std::vector<int>& levels, float seconds) {
    fmt::print("\nLevel  Load ms   Frame ms  Floor ms  Floors   p99/median   Sim ms    MiB  Moving\n");
    fmt::print("budget {:7}{:29}{:13}{:9}{:7}\n", budget::kLoadMs, budget::kFloorsPerFrame, budget::kP99OverMedian,
               budget::kSimulationMs, budget::kMemoryMib);
    for (const int level : levels) {
        const float load_ms = load(level);
        const Profile play = profile(driver_, seconds);
        // Both are ratios. A median frame of 8 ms over a floor of 0.5 ms makes 16 floors, exactly
        // the budget and so no miss; a p99 of 18 ms over that median gives 2.25 and is marked.
        const float floors = play.frame_ms_p50 / play.floor_ms, spread = play.frame_ms_p99 / play.frame_ms_p50;
        fmt::print("{:5}  {:7.0f}{} {:9.2f} {:9.2f} {:7.1f}{} {:11.2f}{} {:7.3f}{} {:5.0f}{} {:6.0f}%\n", level,
                   load_ms, judge(load_ms, budget::kLoadMs), play.frame_ms_p50, play.floor_ms, floors,
                   judge(floors, budget::kFloorsPerFrame), spread, judge(spread, budget::kP99OverMedian),
                   play.sim_ms_p50, judge(play.sim_ms_p50, budget::kSimulationMs), play.rss_mib,
                   judge(play.rss_mib, budget::kMemoryMib), 100 * play.moving_share);
    }
}

float Benchmark::simulate_crowd(int enemies) {
    load(1);
    // The bot plays until the fire button can be tapped, so the enemies are added only once the
    // player has the controls.
    require(Bot(driver_).play(kLongestWait, [&] { return driver_.can_tap("Fire"); }).has_value(), "the controls");
    raise_enemies_to(enemies);
    MoveAI::Isattacking = true;

    std::vector<float> frames;
    driver_.run_frames_with([&] {
        // Refilled before each simulated frame and scaled with the crowd, so that the player
        // outlasts it: 100 enemies face a hundred times the full health.
        Player::Mee->Health = Player::kFullHealth * enemies;
        frames.push_back(simulate());
    });
    driver_.wait(kCrowdSeconds);
    driver_.run_frames_with({});
    return percentile(frames, 50);
}

void Benchmark::crowds(const std::string& data_dir) {
    fmt::print("\nEnemies  Sim ms  For each (budget: no more than in the smallest crowd)\n");
    std::optional<float> smallest;
    for (const int enemies : kCrowds) {
        const auto [sim_ms, faults] = measure_crowd_apart(enemies, data_dir);
        const float each = sim_ms / enemies;
        // The first crowd, the smallest, sets the budget for the others. If 10 enemies take 0.05
        // ms, each costs 0.005 ms, and 100 may take up to 0.5 ms. The first is compared with
        // itself and cannot miss.
        if (!smallest) smallest = each;
        fmt::print("{:7} {:7.3f} {:9.4f}{}", enemies, sim_ms, each, judge(each, *smallest));
        // With a budget of 0, a crowd with faults adds one miss, however many faults it had.
        if (faults > 0) fmt::print("  {} faults{}", faults, judge(static_cast<float>(faults), 0));
        fmt::print("\n");
    }
}

int measure_crowd_here(int enemies, const std::string& data_dir) {
    Driver driver({.settings = {.data_dir = data_dir, .network = device::NetworkMode::Off},
                   .now = wall_clock::parse(kLaunchTime)});
    Benchmark benchmark(driver);
    benchmark.launch_quietly();
    const float sim_ms = benchmark.simulate_crowd(enemies);
    if (!(std::ofstream(data_dir + kCrowdFigureFile) << sim_ms))
        throw std::runtime_error("cannot keep the crowd's figure");
    // Capped at 254, because 255 would tell the parent that the part could not run.
    return std::min(fault_count(), kCannotRun - 1);
}

void Benchmark::endurance(int levels) {
    std::vector<float> round, medians;
    fmt::print("\nMiB at the end of each level\n");
    for (int level = 1; level <= levels; ++level) {
        load(level);
        driver_.run_frames_with(run_frame_seldom_drawn);
        require(Bot(driver_).play(kLongestLevel).has_value(), "the level's end");
        fmt::print("{:4.0f}", round.emplace_back(resident_mib()));
        open_through_loading("Menu");
        reach_menu();
        // The medians are taken over full rounds of the layouts. Levels left over after the last
        // full round are printed but enter no median.
        if (level % campaign::kLayoutCount != 0) continue;
        // The exchange empties `round` for the next one while its old contents go into the median.
        fmt::print("   median {:.1f}\n", medians.emplace_back(percentile(std::exchange(round, {}), 50)));
    }
    // Growth needs a first and a last round to compare.
    if (medians.size() < 2) return;
    const float growth = medians.back() - medians.front();
    fmt::print("Growth {:.1f} MiB{} (budget {})\n", growth, judge(growth, budget::kGrowthMib), budget::kGrowthMib);
}

void Benchmark::peak_memory() {
    const float peak = peak_resident_mib();
    fmt::print("\nPeak memory {:.0f} MiB{} (budget {})\n", peak, judge(peak, budget::kMemoryMib), budget::kMemoryMib);
}

}  // namespace holdover
