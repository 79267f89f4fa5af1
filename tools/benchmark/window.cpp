/*
 * Measures the game in a real window, paced by its main loop, in a process of its own. The
 * parent's `measure_real_window` starts that process; `measure_real_window_here` then walks it
 * through the menu, a level and a spell of being hidden, in that order. Figures come from pairs of
 * readings of running counters, one before and one after a stretch of play, and their differences
 * are judged by one shared `Verdict`. The total of misses and faults goes back as the exit code.
 */
#include "benchmark/window.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "benchmark/apart.h"
#include "benchmark/verdict.h"
#include "engine/core/fault.h"
#include "engine/core/game_time.h"
#include "game/state/campaign.h"
#include "playtest/meters.h"
#include "playtest/windowed_game.h"

namespace holdover {
namespace {

using meters::percentile;
using Reading = WindowedGame::Reading;

namespace budget {
// A lower bound, judged with `under`; the limits that follow are upper bounds.
constexpr float kFramesPerSecond = 59;
constexpr float kP99Ms = 20;
// One frame late is already a stutter that a player sees.
constexpr float kLongFrameMs = 25;
constexpr int kLongFrames = 0;
// Percentages of one core. The loop's own thread simulates, hands the picture over and sleeps out the rest of the
// frame: a loop that never sleeps would read 100. The software rasteriser's threads do the drawing that a graphics
// card would, so the whole process is shown but has no budget.
constexpr float kLoopPercent = 90;
constexpr float kHiddenPercent = 2;
// The first frame after the window is back may take two periods, not the whole time away.
constexpr double kResumedFrameSeconds = 2.0 / 60;
}  // namespace budget

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kLongestWait = 30;
// Real seconds.
constexpr float kSettleSeconds = 1;
// At 60 frames a second this gives about 480 intervals, so the p99 passes over only the slowest
// handful. The separate count of long frames catches those.
constexpr float kPlaySeconds = 8;
constexpr float kHiddenSeconds = 3;
constexpr int kLevel = 1;
constexpr const char* kBriefingDone = "Okbtn";

// 0.9 s of processor time within 2 s of real time is 45. Several threads busy at once can bring a
// process above 100.
float percent_of_a_core(double busy, const Reading& from, const Reading& to) {
    return static_cast<float>(100 * busy / std::chrono::duration<double>(to.when - from.when).count());
}

void print_pace(Verdict& report, WindowedGame& game, const std::string& where) {
    std::vector<float> intervals_ms;
    WindowedGame::Clock::time_point last{};
    const Reading from = game.read();
    game.run(kPlaySeconds, [&] {
        const auto now = WindowedGame::Clock::now();
        // The first call has no earlier one to measure from, so n frames give n - 1 intervals.
        if (last != WindowedGame::Clock::time_point{})
            intervals_ms.push_back(std::chrono::duration<float, std::milli>(now - last).count());
        last = now;
    });
    const Reading to = game.read();

    const auto seconds = std::chrono::duration<double>(to.when - from.when).count();
    // Taken from the frame counter and not from the intervals: 480 frames in 8 s are 60 a second.
    const float rate = static_cast<float>((to.frames - from.frames) / seconds);
    const auto long_frames = std::ranges::count_if(intervals_ms, [](float ms) { return ms > budget::kLongFrameMs; });
    const float loop = percent_of_a_core(to.loop_seconds - from.loop_seconds, from, to);
    const float busy = percent_of_a_core(to.process_seconds - from.process_seconds, from, to);
    const float server = percent_of_a_core(to.server_seconds - from.server_seconds, from, to);
    // The blank after the whole process's share stands where a mark would be, which keeps the
    // columns in line.
    fmt::print("{:8} {:8.2f}{} {:9.2f} {:7.2f}{} {:8.1f} {:9}{} {:6.0f}{} {:6.0f}{} {:7.0f} {:7.2f}\n", where, rate,
               report.under(rate, budget::kFramesPerSecond), percentile(intervals_ms, 50), percentile(intervals_ms, 99),
               report.over(percentile(intervals_ms, 99), budget::kP99Ms), percentile(intervals_ms, 100), long_frames,
               report.over(long_frames, budget::kLongFrames), loop, report.over(loop, budget::kLoopPercent), busy, ' ',
               server, to.sound_seconds - from.sound_seconds);
}

void print_rest(Verdict& report, WindowedGame& game) {
    game.hide();
    // Read after hiding, so that the work of hiding the window is not charged to the rest.
    const Reading from = game.read();
    game.run(kHiddenSeconds);
    const Reading to = game.read();
    const float busy = percent_of_a_core(to.process_seconds - from.process_seconds, from, to);
    const long frames = to.frames - from.frames;
    const double played = to.game_seconds - from.game_seconds, heard = to.sound_seconds - from.sound_seconds;
    fmt::print(
        "\nHidden for {} s: processor {:.1f}%{} of a core (budget {}), {} frames{}, {:.3f} s of game time{}, "
        "{:.3f} s of sound{} (budget 0 each)\n",
        kHiddenSeconds, busy, report.over(busy, budget::kHiddenPercent), budget::kHiddenPercent, frames,
        report.over(frames, 0), played, report.over(played, 0), heard, report.over(heard, 0));

    game.show();
    // The baseline for the return. The wait below ends once the frame counter has passed it.
    const Reading back = game.read();
    if (!game.run_until([&] { return game_time::frame() > back.frames; }, kLongestWait))
        throw std::runtime_error("no frame followed the window's return");
    const Reading first = game.read();
    game.run(kSettleSeconds);
    const Reading later = game.read();
    // The game time that passed in the first frame back. Had the 3 s away been counted in it, it
    // would be far over the budget of about 0.033 s.
    const double step = first.frame_seconds - back.frame_seconds;
    const double heard_since = later.sound_seconds - first.sound_seconds;
    // Here the marks fall on too little: no frame at all in the settling second, or less than half
    // a second of sound, shows that the game did not resume.
    fmt::print(
        "Shown again: a first frame of {:.3f} s{} (budget {:.3f}); then {} frames{} and {:.2f} s of sound{} in "
        "{} s\n",
        step, report.over(step, budget::kResumedFrameSeconds), budget::kResumedFrameSeconds,
        later.frames - first.frames, report.under(later.frames - first.frames, 1), heard_since,
        report.under(heard_since, kSettleSeconds / 2), kSettleSeconds);
}

}  // namespace

int measure_real_window_here(const std::string& data_dir) {
    WindowedGame game(data_dir, kWidth, kHeight);
    Verdict report;
    fmt::print("\nThe real window at {}x{}, paced by the main loop\n", kWidth, kHeight);
    fmt::print("Percentages are of one core: the loop's thread, the whole process and the display server.\n");
    fmt::print("Where    Frames/s  Median ms  p99 ms  Worst ms  Over {} ms  Loop %  All %  Server  Sound s\n",
               budget::kLongFrameMs);
    fmt::print("budget {:11}{:19}{:20}{:8}\n", budget::kFramesPerSecond, budget::kP99Ms, budget::kLongFrames,
               budget::kLoopPercent);
    if (!game.run_until("Menu", kLongestWait)) throw std::runtime_error("the menu did not open");
    // Lets the work of opening the scene die down, so that it does not count as late frames in the
    // pace.
    game.run(kSettleSeconds);
    print_pace(report, game, "menu");

    start_level_as_in_campaign(kLevel);
    if (!game.run_until(campaign::selected_scene(), kLongestWait)) throw std::runtime_error("the level did not open");
    // The briefing holds the level until it is put away.
    if (!game.run_until([&] { return game.can_tap(kBriefingDone); }, kLongestWait))
        throw std::runtime_error("the level's briefing did not offer its OK");
    // Tapped only after `can_tap` has said yes; the level's pace is measured from behind the
    // briefing.
    game.tap(kBriefingDone);
    game.run(kSettleSeconds);
    print_pace(report, game, fmt::format("level {}", kLevel));
    print_rest(report, game);
    // The rest of the benchmark counts its faults in its own process.
    if (fault_count() > 0) fmt::print("{} faults in the real window\n", fault_count());
    // Two misses and one fault return 3, which the parent adds to its own misses. The cap keeps a
    // large sum from reading as kCannotRun or wrapping round to a small exit code.
    return std::min(report.misses() + fault_count(), kCannotRun - 1);
}

int measure_real_window(const std::string& data_dir) {
    // A folder apart from the one that the parent's own game is using.
    const std::string own_dir = data_dir + "/window";
    std::filesystem::create_directories(own_dir);
    return run_apart({kRealWindowFlag, own_dir}, "the real window's part");
}

}  // namespace holdover
