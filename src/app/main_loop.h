#pragma once

#include <chrono>

#include "app/frame_pacing.h"
#include "app/settings.h"
#include "platform/window.h"

namespace holdover {

// Runs the game in a window, in real time.
class MainLoop {
public:
    MainLoop(Window& window, const Settings& settings) : window_(window), settings_(settings) {}

    // Returns when the window is closed or the game quits.
    void run();
    // One pass: the window's events, then, unless minimised, a frame and the rest until the next is due. Returns false
    // once the window is closed or the game has quit.
    bool turn();
    bool minimised() const { return minimised_; }

private:
    using Clock = FrameClock;

    void handle(const WindowEvent& event);
    void set_minimised(bool minimised);
    void run_frame();
    void serve_window_requests();

    Window& window_;
    const Settings& settings_;
    Clock::time_point last_frame_ = Clock::now();
    Clock::time_point next_frame_ = last_frame_;
    bool minimised_ = false;
    bool closed_ = false;
};

}  // namespace holdover
