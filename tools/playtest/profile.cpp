#include "playtest/profile.h"

#include <unistd.h>

#include <chrono>
#include <fstream>

#include "engine/render/frame.h"
#include "engine/runtime.h"
#include "engine/systems.h"
#include "playtest/bot.h"
#include "playtest/driver.h"

namespace holdover {
namespace {

constexpr int kFloorSamples = 60;

template <class Work>
float milliseconds_for(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
}

float time_drawing(void (*draw)()) {
    return milliseconds_for([&] {
        draw();
        frame::finish();
    });
}

float percentile(std::vector<float> samples, std::size_t percent) {
    if (samples.empty()) return 0;
    const auto place = samples.begin() + static_cast<long>((samples.size() - 1) * percent / 100);
    std::ranges::nth_element(samples, place);
    return *place;
}

float resident_mib() {
    long size = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return static_cast<float>(resident * sysconf(_SC_PAGESIZE)) / (1 << 20);
}

}  // namespace

Profile profile(Driver& driver, float seconds) {
    driver.open_display();
    std::vector<float> frames, simulations, floors;
    driver.run_frames_with([&] {
        simulations.push_back(milliseconds_for([] { runtime::run_frame(Driver::kFrameSeconds, false); }));
        frames.push_back(simulations.back() + time_drawing(render::draw));
    });
    try {
        Bot(driver).play(seconds);
    } catch (...) {
        driver.run_frames_with({});
        throw;
    }
    driver.run_frames_with({});

    for (int i = 0; i < kFloorSamples; ++i) floors.push_back(time_drawing(frame::draw_floor));
    return {.frame_ms_p50 = percentile(frames, 50),
            .frame_ms_p99 = percentile(frames, 99),
            .sim_ms_p50 = percentile(simulations, 50),
            .floor_ms = percentile(floors, 50),
            .rss_mib = resident_mib()};
}

}  // namespace holdover
