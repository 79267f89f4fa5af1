#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace holdover {

class Driver;

// Plays a level. It may read the world, but acts only through touches: it sets no field and calls no game operation.
// This class is its hands and its memory; what it does with them is decided by the tactics in bot_tactics.h.
class Bot {
public:
    explicit Bot(Driver& driver);
    ~Bot();

    // Plays the level that is open or loading until its scene is left; on the result screen, leaves that. Returns the
    // seconds it took, or nothing at `limit`. With `done`, it also stops once that is true.
    std::optional<float> play(float limit, const std::function<bool()>& done = {});

    Driver& driver() { return driver_; }
    // Whether the scene it was asked to play is still open. After any frame it may not be.
    bool in_scene() const;

    // Each of these runs at least one frame.
    // Lifts its fingers and taps the object of that name; false, after one frame, if none can be reached.
    bool tap(std::string_view name);
    // Tries once to put away the topmost popup or ad.
    void close_overlay();
    // One frame's drag of the looking finger, which is put down or taken back first when it has to be.
    void drag(Vec2 pixels);
    void rest(float seconds);

    // Puts a finger down on Fire, where a finger can reach it, or lifts it.
    void hold_fire(bool held);
    void lift_fingers();

    // Game time at which it last had something to shoot at or somewhere to go.
    double last_busy = 0;
    // The player's health when he last left cover.
    float health_on_rising = 0;
    // Game time before which it tries no further throw.
    double next_throw = 0;
    // Every move point it has made for, in order.
    std::vector<ObjectRef> route;

private:
    Driver& driver_;
    std::string scene_;
    std::optional<Vec2> looking_finger_;
    bool firing_ = false;
    bool started_ = false;
};

}  // namespace holdover
