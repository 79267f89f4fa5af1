#pragma once

namespace holdover {

class Driver;

struct Profile {
    // Whole frames, drawn and finished, and the part of them that is not drawing.
    float frame_ms_p50 = 0;
    float frame_ms_p99 = 0;
    float sim_ms_p50 = 0;
    // The share of frames that simulated some body. A falling figure costs more than the rest of a frame, and where
    // this nears a half the median of the simulation lies between the frames with one and those without.
    float moving_share = 0;
    // A clear and one full-screen quad.
    float floor_ms = 0;
    float rss_mib = 0;
};

// Measures the bot playing for that long, or until the level's scene is left.
Profile profile(Driver& driver, float seconds);

}  // namespace holdover
