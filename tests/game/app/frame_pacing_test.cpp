#include "app/frame_pacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace holdover {
namespace {

using std::chrono::microseconds;
using Ms = std::chrono::duration<double, std::milli>;

constexpr FrameClock::duration kPeriod = microseconds(16'667);

FrameClock::time_point at(double ms) {
    return FrameClock::time_point(std::chrono::duration_cast<FrameClock::duration>(Ms(ms)));
}

double ms_of(FrameClock::time_point when) {
    return Ms(when.time_since_epoch()).count();
}

// Runs frames of the given costs, each as soon as it is due, and returns when each began.
std::vector<double> beginnings(const std::vector<double>& costs) {
    std::vector<double> began;
    FrameClock::time_point due = at(0), now = at(0);
    for (const double cost : costs) {
        const FrameClock::time_point start = std::max(now, due);
        began.push_back(ms_of(start));
        now = start + std::chrono::duration_cast<FrameClock::duration>(Ms(cost));
        due = next_frame_due(due, now, kPeriod);
    }
    return began;
}

TEST(FramePacing, WhenTheNextFrameIsDue) {
    struct Case {
        const char* what;
        double due, ended, next;
    };
    const Case cases[] = {
        {"on time, it waits out the period", 0, 10, 16.667},
        {"a little late, the next follows at once and keeps the beat", 0, 22, 16.667},
        {"half a period late, still on the beat", 0, 25, 16.667},
        {"later still, only half a period is carried", 0, 40, 31.667},
        {"carried lateness is paid back by a frame that fits", -8, 5, 8.667},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(ms_of(next_frame_due(at(c.due), at(c.ended), kPeriod)), c.next, 0.01);
    }
}

// Frames that cost less than a period on average hold 60 a second even when many of them run over.
TEST(FramePacing, LateFramesAreMadeUpWhileTheAverageFits) {
    std::vector<double> costs;
    for (int i = 0; i < 600; ++i) costs.push_back(i % 3 == 0 ? 20.5 : 14.0);
    const std::vector<double> began = beginnings(costs);
    EXPECT_NEAR(began.back(), 599 * 16.667, 8.334);
}

// A long stall is let go rather than made up by a burst of cheap frames.
TEST(FramePacing, AStallIsNotMadeUpByABurst) {
    std::vector<double> costs(60, 1.0);
    costs[10] = 200;
    const std::vector<double> began = beginnings(costs);
    for (std::size_t i = 1; i < began.size(); ++i) ASSERT_GE(began[i] - began[i - 1], 8.333 - 1e-3) << i;
    // The frame after the stall follows at once, the next one half a period later, and then the beat goes on.
    EXPECT_NEAR(began[11], 10 * 16.667 + 200, 0.01);
    EXPECT_NEAR(began[12] - began[11], 8.333, 0.01);
    for (std::size_t i = 13; i < began.size(); ++i) ASSERT_NEAR(began[i] - began[i - 1], 16.667, 1e-3) << i;
}

}  // namespace
}  // namespace holdover
