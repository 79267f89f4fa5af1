#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "app/main_loop.h"
#include "app/settings.h"
#include "platform/window.h"
#include "playtest/virtual_display.h"

namespace holdover {

// The game as the program plays it, in a real window on a display of its own, paced by the real main loop and heard
// through a sound device that plays to nowhere. For measuring the loop and testing what a window manager does to it.
// The game's state is global, so a process has one of these, or one Driver, in its life.
class WindowedGame {
public:
    using Clock = std::chrono::steady_clock;

    struct Reading {
        Clock::time_point when;
        long frames = 0;
        double game_seconds = 0;
        // The sum of the frame times that the loop has handed the game, which the time scale leaves alone.
        double frame_seconds = 0;
        double sound_seconds = 0;
        // The processor time of the loop's own thread, of this process with all its threads, and of the display server.
        double loop_seconds = 0;
        double process_seconds = 0;
        double server_seconds = 0;
    };

    // A window of that size, on a display of that size, that never goes full screen. Returns once the first scene is
    // open. Throws std::runtime_error if the display or the window does not open.
    WindowedGame(const std::string& data_dir, int width, int height);
    // The game as it is launched without a size, on a display of this size: its window opens as the save store has it
    // and goes full screen when the game asks.
    struct FullDisplay {
        int width = 0, height = 0;
    };
    WindowedGame(const std::string& data_dir, FullDisplay display);
    ~WindowedGame();

    // Runs the loop in real time for that long, calling `after_frame` once each frame is shown.
    void run(float seconds, const std::function<void()>& after_frame = {});
    // Each returns false if the condition does not hold within that many seconds.
    bool run_until(const std::function<bool()>& condition, float limit);
    bool run_until(std::string_view scene, float limit);
    // A finger on the visible object of that name, where it can reach it, for a frame. Throws std::runtime_error if
    // there is none.
    void tap(std::string_view name);
    bool can_tap(std::string_view name) const;
    // Where `tap` would touch it, in pixels from the window's top left.
    struct Pixel {
        int x = 0, y = 0;
    };
    Pixel spot(std::string_view name) const;
    // As a window manager minimises the window and restores it. Each returns once the loop has taken notice, and
    // throws std::runtime_error if it does not within a few seconds.
    void hide();
    void show();
    // As `show`, and the mouse clicks that pixel, from the window's top left, hard on the focus that the window gets
    // back.
    void show_and_click(int x, int y);
    // The mouse's left button goes down on that pixel, from the window's top left, and is held. Returns once the game
    // has seen the touch begin, and throws std::runtime_error if it does not within a few seconds.
    void press(int x, int y);
    // The held button is let go of. Returns once the game has seen the touch end, and throws std::runtime_error if it
    // does not within a few seconds.
    void release();

    // As the player drags the window's edge. Returns once the loop has the new size, and throws std::runtime_error if
    // it does not within a few seconds.
    void resize(int width, int height);
    // As `resize`, and the mouse clicks that pixel, from the window's top left, before the loop has run again.
    void resize_and_click(int width, int height, int x, int y);
    // What the window shows at that pixel, from its top left, as 0xRRGGBB.
    std::uint32_t pixel(int x, int y) const { return display_.pixel(x, y); }

    bool minimised() const { return loop_.minimised(); }
    VirtualDisplay::Icon icon() const { return display_.icon(); }
    Reading read() const;

    // The size of the window on screen, as the display has it.
    VirtualDisplay::Size window_on_screen() const { return display_.window_size(); }

private:
    WindowedGame(const Settings& settings, int display_width, int display_height);

    // Returns true if the condition still holds at the limit.
    bool run_while(const std::function<bool()>& condition, float limit, const std::function<void()>& after_frame);
    // Throws std::runtime_error if the loop does not have that size within a few seconds.
    void notice_size(int width, int height);
    // Throws std::runtime_error if the loop does not see the window hidden, or shown, within a few seconds.
    void notice_minimised(bool hidden);

    VirtualDisplay display_;
    Settings settings_;
    // The save store is open before the window, which opens as it has it.
    bool started_ = false;
    Window window_;
    MainLoop loop_;
};

}  // namespace holdover
