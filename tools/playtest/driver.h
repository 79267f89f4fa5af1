#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/settings.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "platform/wall_clock.h"

namespace holdover {

class Window;

struct DriverOptions {
    Settings settings;
    std::uint64_t seed = 1;
    // The local date at launch; the real one if none is given.
    std::optional<wall_clock::Time> now;
    // Written to the save store before boot, as integers for integer keys.
    std::vector<std::pair<std::string, std::string>> saves;
    // Started as the menu would, once the first scene has run a frame: the world menu's loadout puts back
    // the first guns when it starts, and would otherwise undo the campaign's.
    std::optional<int> level;
    // Searched before the game's own assets.
    std::string assets;
    // Otherwise the first scene opens at once, on the first-run save data and without the services.
    bool boot = true;
};

// Something the driver was asked to do cannot be done.
class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Plays the game without a window, on a simulated clock, through the same input path as a player. It keeps pace with
// real time only while a request is in flight. The game's state is global, so a process has one Driver in its life.
class Driver {
public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;

    // Returns with the first scene open.
    explicit Driver(DriverOptions options);
    ~Driver();

    // One frame; drawing needs `open_display`.
    void step(bool draw = false);
    // Has `step` call this in place of the runtime, until it is given an empty function; for timing, drawing or mixing
    // each frame as it runs.
    void run_frames_with(std::function<void()> runner) { frame_runner_ = std::move(runner); }
    void wait(float seconds);
    // Runs frames until the condition holds or the scene is open. Returns the seconds that took, or nothing at `limit`.
    std::optional<float> until(const std::function<bool()>& condition, float limit);
    std::optional<float> until(std::string_view scene, float limit);

    // Touches the visible object of that name where a finger reaches it. Throws if there is none.
    void tap(std::string_view name);
    // Where `tap` would touch it, in pixels from the bottom left.
    Vec2 spot(std::string_view name) const;
    void tap(Vec2 pixel);
    void drag(Vec2 from, Vec2 to, float seconds = 0.3f);
    // Pixels count from the bottom left. Each runs one frame, and throws if the finger is not in a state to do that.
    void down(int finger, Vec2 pixel);
    void move(int finger, Vec2 pixel);
    void up(int finger);
    // The finger is lost without being lifted, as when the window hides under it.
    void cancel(int finger);
    int free_finger() const;
    // Presses and releases it.
    void key(Key key);
    // Random touches, drags and back keys; a few of the touches are cancelled. It never confirms quitting, and throws
    // if the game quits all the same.
    void monkey(float seconds);

    bool can_tap(std::string_view name) const;
    // Every text that a player can see now, and whether one of them contains `part`.
    std::vector<std::string> texts() const;
    bool shows(std::string_view part) const;
    // Every object of that name, active or not.
    std::vector<ObjectRef> find(std::string_view name) const;
    // Every address that the game has asked to open.
    const std::vector<std::string>& links() const { return links_; }

    // Makes sure that there is a GL context to draw with.
    void open_display();
    void shot(const std::string& file);
    // Runs frames and mixes their sound. Returns its peak, 0 to 1.
    float listen(float seconds);

private:
    static long frames_in(float seconds);
    bool is_down(int finger) const;
    void require_down(int finger) const;

    DriverOptions options_;
    long frames_ = 0;
    long frames_in_first_scene_ = 0;
    std::function<void()> frame_runner_;
    std::vector<int> fingers_down_;
    std::vector<std::string> links_;
    random::Stream whims_;
    std::unique_ptr<Window> display_;
};

}  // namespace holdover
