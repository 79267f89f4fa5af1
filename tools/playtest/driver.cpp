/*
 * Runs the game frame by frame on request and plays the part of the fingers and keys. Waits,
 * gestures and key presses all come down to step, which runs one frame of fixed length, so each
 * change of input gets a frame before the next. The count of frames also drives the game's wall
 * clock, which ties its time to the frames played and not to how fast they ran. Objects are found
 * by name through the scene, and sight decides where they can be touched.
 */
#include "playtest/driver.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/startup.h"
#include "engine/audio/output.h"
#include "engine/core/text.h"
#include "engine/render/frame.h"
#include "engine/render/screen.h"
#include "engine/runtime.h"
#include "engine/scene/scene.h"
#include "game/state/campaign.h"
#include "game/state/save_data.h"
#include "platform/http.h"
#include "platform/window.h"
#include "playtest/recording.h"
#include "playtest/sight.h"

namespace holdover {
namespace {

// About as long as a quick finger stays on the glass.
constexpr float kTapSeconds = 0.05f;

// The first-run defaults tell the type of a key; one without a default is an integer if its value looks like one.
// Call before the store is opened, which discards the defaults written here.
std::vector<std::optional<int>> integer_values_of(const DriverOptions& options) {
    std::vector<std::optional<int>> integers;
    if (!options.saves.empty()) write_save_defaults();
    for (const auto& [key, value] : options.saves) {
        // A key whose default is text stays text even if the new value looks like a number, so
        // "12" is stored as a string there. A key without a default becomes an integer for "12"
        // and text for "abc".
        const bool holds_text = save::has(key) && !save::holds_int(key);
        integers.push_back(holds_text ? std::nullopt : to_int(value));
        if (save::holds_int(key) && !integers.back())
            throw DriverError(options.settings.where("--save", integers.size() - 1) + ": " + key +
                              " takes an integer, not \"" + value + '"');
    }
    return integers;
}

}  // namespace

Driver::Driver(DriverOptions driver_options) : options_(std::move(driver_options)), whims_(options_.seed) {
    if (!options_.assets.empty()) assets::overlay(options_.assets);
    const auto integers = integer_values_of(options_);
    app::start(options_.settings);
    // integers runs parallel to options_.saves; an empty entry means the value is stored as text.
    for (std::size_t i = 0; i < integers.size(); ++i) {
        const auto& [key, text] = options_.saves[i];
        integers[i] ? save::set_int(key, *integers[i]) : save::set_string(key, text);
    }

    random::seed(options_.seed);
    // launch is fixed once, when the lambda is made. From then on the clock moves a second for
    // every kFramesPerSecond frames, however long they really took.
    wall_clock::set_source([this, launch = options_.now.value_or(wall_clock::now())] {
        return launch + static_cast<double>(frames_) / kFramesPerSecond;
    });
    device::set_url_opener([this](const std::string& url) { links_.push_back(url); });

    if (options_.boot) {
        app::boot();
    } else {
        write_save_defaults();
        scene::load(options_.settings.game.first_scene);
    }
    step();
}

// Rounds to the nearest frame, so less than half a frame gives 0.
long Driver::frames_in(float seconds) {
    return std::lround(seconds * kFramesPerSecond);
}

// The clock source and the link opener both capture this object, so they have to be replaced
// before it is gone.
Driver::~Driver() {
    app::stop();
    wall_clock::set_source({});
    device::set_url_opener([](const std::string&) {});
}

void Driver::step(bool draw) {
    const auto real_end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kFrameSeconds);
    ++frames_;
    frame_runner_ ? frame_runner_() : runtime::run_frame(kFrameSeconds, draw);
    // The counter moves only while a level is still requested and the first scene is open, so the
    // level starts after the second such frame. The exchange empties the option, which makes this
    // happen once.
    if (options_.level && scene::name() == options_.settings.game.first_scene && ++frames_in_first_scene_ > 1)
        start_level_as_in_campaign(*std::exchange(options_.level, std::nullopt));

    // Frames normally run as fast as they can, but a server answers in real time. While requests
    // are in flight, a frame is stretched to at most its real length.
    while (http::requests_in_flight() > 0 && std::chrono::steady_clock::now() < real_end)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

void Driver::wait(float seconds) {
    for (long frame = frames_in(seconds); frame > 0; --frame) step();
}

// The condition is tested before any frame, so one that already holds gives 0, and once more after
// the last frame. With a limit of two frames that makes up to three tests.
std::optional<float> Driver::until(const std::function<bool()>& condition, float limit) {
    const long first = frames_;
    while (!condition()) {
        if (frames_ - first >= frames_in(limit)) return std::nullopt;
        step();
    }
    return static_cast<float>(frames_ - first) / kFramesPerSecond;
}

std::optional<float> Driver::until(std::string_view scene, float limit) {
    return until([&] { return scene::name() == scene; }, limit);
}

void Driver::tap(std::string_view name) {
    tap(spot(name));
}

// Throws if nothing of that name is on screen, and with a different message if the best candidate
// is covered.
Vec2 Driver::spot(std::string_view name) const {
    const auto aim = sight::best_aim(find(name));
    const std::string quoted = '"' + std::string(name) + '"';
    if (!aim) throw DriverError("no object named " + quoted + " is on screen");
    if (aim->access == sight::Access::Covered) throw DriverError(quoted + " is covered by " + aim->obstacle->path());
    return aim->pixel;
}

void Driver::tap(Vec2 pixel) {
    drag(pixel, pixel, kTapSeconds);
}

// Pressing, each move and lifting take a frame each, and one more follows the lift, so a drag of 3
// frames plays 6. The moves go to 1/3, 2/3 and exactly the end. At least one move is made, however
// short the time.
void Driver::drag(Vec2 from, Vec2 to, float seconds) {
    const int finger = free_finger();
    const long frames = std::max(frames_in(seconds), 1L);
    down(finger, from);
    for (long frame = 1; frame <= frames; ++frame) move(finger, from + (to - from) * (1.0f * frame / frames));
    up(finger);
    step();
}

void Driver::down(int finger, Vec2 pixel) {
    if (is_down(finger)) throw DriverError("finger " + std::to_string(finger) + " is already down");
    fingers_down_.push_back(finger);
    input::press_finger(finger, pixel);
    step();
}

void Driver::move(int finger, Vec2 pixel) {
    require_down(finger);
    input::move_finger(finger, pixel);
    step();
}

void Driver::up(int finger) {
    require_down(finger);
    std::erase(fingers_down_, finger);
    input::lift_finger(finger);
    step();
}

void Driver::cancel(int finger) {
    require_down(finger);
    std::erase(fingers_down_, finger);
    input::cancel_finger(finger);
    step();
}

bool Driver::is_down(int finger) const {
    return std::ranges::count(fingers_down_, finger) > 0;
}

void Driver::require_down(int finger) const {
    if (!is_down(finger)) throw DriverError("finger " + std::to_string(finger) + " is not down");
}

// The lowest number not in use, so taps and drags work while other fingers are held: with 0 and 2
// down it gives 1.
int Driver::free_finger() const {
    int finger = 0;
    while (is_down(finger)) ++finger;
    return finger;
}

// The key is held for one frame, and the release gets a frame of its own.
void Driver::key(Key key) {
    input::press_key(key);
    step();
    input::release_key(key);
    step();
}

bool Driver::can_tap(std::string_view name) const {
    return sight::touch_point(find(name)).has_value();
}

std::vector<std::string> Driver::texts() const {
    return sight::visible_texts();
}

bool Driver::shows(std::string_view part) const {
    return std::ranges::any_of(texts(), [&](const std::string& text) { return text.find(part) != text.npos; });
}

std::vector<ObjectRef> Driver::find(std::string_view name) const {
    return scene::find_all_named(name);
}

// The window is made when first needed, at the screen's size at that moment, and then kept for
// later shots.
void Driver::open_display() {
    if (!display_) display_ = std::make_unique<Window>(Window::Kind::Offscreen, screen::width(), screen::height());
}

void Driver::shot(const std::string& file) {
    open_display();
    frame::capture().save(file);
}

float Driver::listen(float seconds) {
    audio::open_loopback();
    float peak = 0;
    for (long frame = frames_in(seconds); frame > 0; --frame) {
        step();
        // Mixes one frame's share of samples after each frame, so the sound keeps pace with the
        // game.
        peak = std::max(peak, peak_of(audio::mix(audio::kLoopbackRate / kFramesPerSecond)));
    }
    audio::close_output();
    return peak;
}

}  // namespace holdover
