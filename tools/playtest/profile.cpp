/*
 * Measures frame costs while the bot plays. It replaces the driver's frame runner with one that
 * times each frame, separates drawing from the rest and counts frames with physics motion. Once
 * the runner is removed, it times the bare floor drawing and reduces the samples to medians and
 * shares.
 */
#include "playtest/profile.h"

#include "engine/audio/output.h"
#include "engine/render/frame.h"
#include "engine/runtime.h"
#include "engine/systems.h"
#include "playtest/bot.h"
#include "playtest/driver.h"
#include "playtest/meters.h"

namespace holdover {
namespace {

// The floor is the median of this many draws of it, after the play.
constexpr int kFloorSamples = 300;

}  // namespace

Profile profile(Driver& driver, float seconds) {
    using namespace meters;
    driver.open_display();
    std::vector<float> frames, simulations, floors;
    int moving_frames = 0;
    // The runner holds references to this function's locals, so it has to be removed before they
    // go, on the throwing path too.
    driver.run_frames_with([&] {
        const long in_motion = physics::steps_in_motion();
        float drawing_ms = 0;
        frames.push_back(milliseconds_for([&] {
            runtime::run_frame(Driver::kFrameSeconds, [&] { drawing_ms = frame::milliseconds_to_draw(render::draw); });
        }));
        // Drawing happens inside the timed frame, so subtracting it leaves the simulation: a 9 ms
        // frame with 6 ms of drawing gives 3 ms.
        simulations.push_back(frames.back() - drawing_ms);
        // Adds one if the counter changed during this frame, however many steps it advanced.
        moving_frames += physics::steps_in_motion() != in_motion;
        // A sound device mixes on a thread of its own.
        audio::mix(audio::kLoopbackRate / Driver::kFramesPerSecond);
    });
    try {
        Bot(driver).play(seconds);
    } catch (...) {
        driver.run_frames_with({});
        throw;
    }
    driver.run_frames_with({});

    for (int i = 0; i < kFloorSamples; ++i) floors.push_back(frame::milliseconds_to_draw(frame::draw_floor));
    return {.frame_ms_p50 = percentile(frames, 50),
            .frame_ms_p99 = percentile(frames, 99),
            .sim_ms_p50 = percentile(simulations, 50),
            .moving_share = simulations.empty() ? 0 : static_cast<float>(moving_frames) / simulations.size(),
            .floor_ms = percentile(floors, 50),
            .rss_mib = resident_mib()};
}

}  // namespace holdover
