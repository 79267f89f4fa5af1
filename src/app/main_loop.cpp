#include "app/main_loop.h"

#include <thread>
#include <utility>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/runtime.h"

namespace holdover {
namespace {

constexpr std::chrono::nanoseconds kFramePeriod(1'000'000'000 / 60);
// While minimised, how long a termination signal may go unnoticed.
constexpr float kIdleSeconds = 0.25f;

}  // namespace

void MainLoop::run() {
    while (turn()) continue;
}

bool MainLoop::turn() {
    if (closed_ || device::quit_requested()) return false;
    const std::vector<WindowEvent> events = window_.poll(minimised_ ? kIdleSeconds : 0);
    // The events' points are in the window as it is once they are polled, which may have changed shape since the last
    // frame: a click hard on a resize is mapped into the picture that the window is about to show.
    screen::set_window_size(window_.width(), window_.height());
    for (const WindowEvent& event : events) handle(event);
    if (minimised_) return true;

    run_frame();
    serve_window_requests();
    // Where the display sets the pace, nothing is left to sleep.
    next_frame_ = next_frame_due(next_frame_, Clock::now(), kFramePeriod);
    std::this_thread::sleep_until(next_frame_);
    return true;
}

void MainLoop::handle(const WindowEvent& event) {
    using Kind = WindowEvent::Kind;
    switch (event.kind) {
        // A finger on the black about a picture that keeps its shape touches nothing.
        case Kind::FingerDown:
            if (const auto point = screen::picture_point({event.x, event.y})) input::press_finger(event.finger, *point);
            break;
        case Kind::FingerMove:
            input::move_finger(event.finger, screen::nearest_picture_point({event.x, event.y}));
            break;
        case Kind::FingerUp: input::lift_finger(event.finger); break;
        case Kind::FingerCancel: input::cancel_finger(event.finger); break;
        case Kind::Wheel: input::turn_wheel(event.notches); break;
        case Kind::KeyDown:
            if (const auto key = input::key_named(event.key)) input::press_key(*key);
            break;
        case Kind::KeyUp:
            if (const auto key = input::key_named(event.key)) input::release_key(*key);
            break;
        case Kind::Minimised: set_minimised(true); break;
        case Kind::Restored: set_minimised(false); break;
        case Kind::Closed: closed_ = true; break;
    }
}

void MainLoop::set_minimised(bool minimised) {
    if (minimised == minimised_) return;
    minimised_ = minimised;
    runtime::set_backgrounded(minimised);
    next_frame_ = Clock::now();
    last_frame_ = next_frame_ - kFramePeriod;
}

void MainLoop::run_frame() {
    const Clock::time_point now = Clock::now();
    const std::chrono::duration<float> elapsed = now - std::exchange(last_frame_, now);
    runtime::run_frame(elapsed.count(), true);
    window_.present();
}

void MainLoop::serve_window_requests() {
    const device::WindowRequests requests = device::take_window_requests();
    if (requests.full_screen && settings_.may_go_full_screen) window_.set_full_screen();
    if (requests.stay_awake) window_.keep_screen_awake();
    if (requests.background) window_.minimise();
}

}  // namespace holdover
