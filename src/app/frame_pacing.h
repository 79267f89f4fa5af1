#pragma once

#include <algorithm>
#include <chrono>

namespace holdover {

using FrameClock = std::chrono::steady_clock;

// When the next frame is due, given when this one was due and when it ended. Frames keep to a steady beat: the one
// after a frame that ran over follows at once, so that the rate holds while frames take less than a period on
// average. Only half a period of lateness is carried and the rest of a long stall is let go, so that the beat is
// never made up by hurrying frames through back to back: no frame begins less than half a period after the one before.
inline FrameClock::time_point next_frame_due(FrameClock::time_point due, FrameClock::time_point ended,
                                             FrameClock::duration period) {
    return std::max(due + period, ended - period / 2);
}

}  // namespace holdover
