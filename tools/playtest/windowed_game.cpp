/*
 * Plays the real game in this process against a virtual display, and turns each outside event into
 * a call that waits for the game to notice it. A call first acts on the display or the input, then
 * turns the main loop through run_while until the game's own state shows the change or the time
 * runs out. Nothing runs the loop between calls, so the game stands still until the next one. The
 * environment has to be prepared before the window and the sound device open, which the order of
 * construction sees to.
 */
#include "playtest/windowed_game.h"

#include <sys/resource.h>

#include <cstdlib>
#include <stdexcept>

#include "app/startup.h"
#include "engine/audio/output.h"
#include "engine/core/game_time.h"
#include "engine/input/input.h"
#include "engine/render/frame.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "playtest/sight.h"

namespace holdover {
namespace {

// Longer than the loop takes to hear of a window event, even on a busy machine.
constexpr float kNoticeSeconds = 5;
// For the first scene to open, on a busy machine.
constexpr float kLongestStart = 30;
// Pressing and lifting have to name the same finger for the game to see one touch.
constexpr int kFinger = 0;

Settings settings_for(const std::string& data_dir) {
    // Sound that goes nowhere, mixed in real time as a sound card would take it, so that its clock can be read.
    setenv("ALSOFT_DRIVERS", "null", 1);
    // SDL goes by this before it looks for a display.
    unsetenv("SDL_VIDEODRIVER");
    // SDL could otherwise open its window on the desktop's Wayland session instead of the virtual
    // display.
    unsetenv("WAYLAND_DISPLAY");
    return {.data_dir = data_dir, .network = device::NetworkMode::Off};
}

Settings settings_for(const std::string& data_dir, int width, int height) {
    Settings settings = settings_for(data_dir);
    settings.width = width;
    settings.height = height;
    settings.may_go_full_screen = false;
    return settings;
}

// `who` is RUSAGE_THREAD for the calling thread or RUSAGE_SELF for the whole process. User and
// system time are added: 1 s and 500000 µs of one make 1.5 s.
double processor_seconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Asks for the point anew at each call, so it holds for the scene as it stands now; an object that
// has moved needs another call.
Vec2 reach(std::string_view name) {
    const auto pixel = sight::touch_point(scene::find_all_named(name));
    if (!pixel) throw std::runtime_error("no finger can reach an object named " + std::string(name));
    return *pixel;
}

}  // namespace

WindowedGame::WindowedGame(const std::string& data_dir, int width, int height)
    : WindowedGame(settings_for(data_dir, width, height), width, height) {}

WindowedGame::WindowedGame(const std::string& data_dir, FullDisplay display)
    : WindowedGame(settings_for(data_dir), display.width, display.height) {}

// The members are built in the order in which the header declares them, and that order matters.
// The display sets DISPLAY before the window needs it, and the comma expression runs app::start
// before window_opening is asked how the window should open. The settings were made by the calling
// constructor, so the environment variables are in place before any of this.
WindowedGame::WindowedGame(const Settings& settings, int display_width, int display_height)
    : display_(display_width, display_height),
      settings_(settings),
      started_((app::start(settings_), true)),
      window_(Window::Kind::OnScreen, settings_.width, settings_.height, app::window_opening(settings_)),
      loop_(window_, settings_) {
    app::show_icon(window_);
    frame::set_multisampling(!frame::is_software_rasteriser());
    audio::open_device();
    // Counted before the boot, so that a scene which opens during it is seen as new.
    const int opened = scene::opened_count();
    app::boot();
    // Until then the scene's name is the one that an earlier game in this process left.
    if (!run_until([&] { return scene::opened_count() > opened; }, kLongestStart))
        throw std::runtime_error("the first scene did not open");
}

// Stops the app while the loop, the window and the display still exist; they are destroyed after
// this body, in that order.
WindowedGame::~WindowedGame() {
    app::stop();
}

void WindowedGame::run(float seconds, const std::function<void()>& after_frame) {
    // The condition never fails, so only the time limit ends the run, or the exception for a game
    // that quits.
    run_while([] { return true; }, seconds, after_frame);
}

bool WindowedGame::run_until(const std::function<bool()>& condition, float limit) {
    // run_while reports true when it ran out of time, hence both negations.
    return !run_while([&] { return !condition(); }, limit, {});
}

bool WindowedGame::run_until(std::string_view scene, float limit) {
    return run_until([&] { return scene::name() == scene; }, limit);
}

void WindowedGame::tap(std::string_view name) {
    const Vec2 pixel = reach(name);
    // A touch is seen as begun in one frame and ended in a later one.
    for (const bool down : {true, false}) {
        down ? input::press_finger(kFinger, pixel) : input::lift_finger(kFinger);
        const long frame = game_time::frame();
        // Waits for the frame count to rise rather than for one turn of the loop, as a turn can
        // pass without a frame.
        if (!run_until([&] { return game_time::frame() > frame; }, kNoticeSeconds))
            throw std::runtime_error("the game ran no frames");
    }
}

bool WindowedGame::can_tap(std::string_view name) const {
    return sight::touch_point(scene::find_all_named(name)).has_value();
}

WindowedGame::Pixel WindowedGame::spot(std::string_view name) const {
    const Vec2 pixel = reach(name) + Vec2(screen::picture_corner());
    // The game counts y from the bottom and the display from the top: in a window 720 high, a y of
    // 700 becomes 20.
    return {static_cast<int>(pixel.x), window_.height() - static_cast<int>(pixel.y)};
}

void WindowedGame::resize(int width, int height) {
    display_.resize_window(width, height);
    notice_size(width, height);
}

void WindowedGame::resize_and_click(int width, int height, int x, int y) {
    display_.resize_window(width, height);
    // The loop does not turn between the two requests, so the game finds the new size and the
    // click waiting together.
    display_.click(x, y);
    notice_size(width, height);
}

void WindowedGame::notice_size(int width, int height) {
    const auto resized = [&] { return screen::window_size() == Vec2(width, height); };
    if (!run_until(resized, kNoticeSeconds)) throw std::runtime_error("the game did not notice the window's new size");
}

void WindowedGame::hide() {
    display_.hide_windows();
    notice_minimised(true);
}

void WindowedGame::show() {
    display_.show_windows();
    notice_minimised(false);
}

void WindowedGame::show_and_click(int x, int y) {
    display_.show_windows();
    display_.click(x, y);
    notice_minimised(false);
}

void WindowedGame::notice_minimised(bool hidden) {
    // The condition is that the loop still has the old state, so a true result means that the time
    // ran out.
    if (run_while([&] { return minimised() != hidden; }, kNoticeSeconds, {}))
        throw std::runtime_error(hidden ? "the game did not notice that its window was hidden"
                                        : "the game did not notice that its window was shown again");
}

void WindowedGame::press(int x, int y) {
    display_.press(x, y);
    // Any touch satisfies this, so no other may be in progress when the button goes down.
    if (!run_until([] { return !input::all_touches().empty(); }, kNoticeSeconds))
        throw std::runtime_error("the game did not see the mouse button go down");
}

void WindowedGame::release() {
    display_.release();
    if (!run_until([] { return input::all_touches().empty(); }, kNoticeSeconds))
        throw std::runtime_error("the game did not see the mouse button go up");
}

// Has to be called on the thread that runs the loop, because RUSAGE_THREAD measures the caller.
// The values are read one after another, so they are not of exactly the same instant; subtract two
// readings to measure a stretch of play.
WindowedGame::Reading WindowedGame::read() const {
    return {.when = Clock::now(),
            .frames = game_time::frame(),
            .game_seconds = game_time::now(),
            .frame_seconds = game_time::real_now(),
            .sound_seconds = audio::mixed_seconds(),
            .loop_seconds = processor_seconds(RUSAGE_THREAD),
            .process_seconds = processor_seconds(RUSAGE_SELF),
            .server_seconds = display_.server_seconds()};
}

// The condition is tested before the clock, so one that no longer holds at the deadline still
// counts as met, and one that fails at the start returns without a turn. The limit is not checked
// during a turn, so a slow one can overrun it.
bool WindowedGame::run_while(const std::function<bool()>& condition, float limit,
                             const std::function<void()>& after_frame) {
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(limit));
    while (condition()) {
        if (Clock::now() >= end) return true;
        const long frame = game_time::frame();
        if (!loop_.turn()) throw std::runtime_error("the game has quit");
        // Called only when the turn advanced the frame count.
        if (after_frame && game_time::frame() != frame) after_frame();
    }
    return false;
}

}  // namespace holdover
