/*
 * Queues finger and key events and sums wheel turns as they come, and lets begin_frame turn them
 * into the state that the queries read until the next frame. Two lists of touches are kept: one of
 * every touch, and a copy without the taken ones, in which the pointer is looked up. Taking a
 * touch or a key changes the current state at once, so it has to happen before the game asks. An
 * event that cannot be shown yet stays queued, so a quick tap spreads over frames instead of
 * vanishing.
 */
#include "engine/input/input.h"

#include <bitset>
#include <deque>
#include <map>
#include <set>
#include <utility>

#include "engine/systems.h"

namespace holdover::input {
namespace {

constexpr float kAxisPerStep = 0.1f;
constexpr auto kKeyCount = static_cast<std::size_t>(Key::Count);

struct FingerEvent {
    enum class Kind { Press, Move, Lift, Cancel } kind;
    int finger;
    Vec2 position;
};

struct KeyEvent {
    Key key;
    bool down;
};

// Events wait here until a frame can show them: a finger or a key changes state at most once a frame.
std::deque<FingerEvent> finger_events;
std::deque<KeyEvent> key_events;
float wheel_turned = 0;

std::vector<Touch> every_touch;
std::vector<Touch> game_touches;
// A finger stays here until its touch is removed, so the rest of a taken touch is hidden as well.
std::set<int> taken_fingers;
std::optional<int> primary_finger;
// Outlives the touch, so the position can still be read after the lift.
Vec2 last_pointer_position;
float wheel = 0;

std::bitset<kKeyCount> held_keys, pressed_keys, released_keys, untaken_keys;
bool development_keys = false;
std::bitset<kKeyCount> play_keys;

std::size_t index_of(Key key) {
    return static_cast<std::size_t>(key);
}

// An empty finger equals no touch's, so without a primary finger the result is null. The pointer
// holds only until the list next changes.
Touch* find_touch(std::vector<Touch>& touches, std::optional<int> finger) {
    const auto found = std::ranges::find(touches, finger, &Touch::finger);
    return found == touches.end() ? nullptr : &*found;
}

bool has_ended(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
}

// A touch that has ended was shown for its one frame and goes now, which frees its finger's number
// for a new press.
void age_touches() {
    std::erase_if(every_touch, [](const Touch& touch) {
        if (!has_ended(touch)) return false;
        taken_fingers.erase(touch.finger);
        // The role is not handed on: if 1 and 2 are down and 1 lifts, 2 does not become the
        // pointer, nor does a 3 pressed while 2 is still down.
        if (primary_finger == touch.finger) primary_finger.reset();
        return true;
    });
    for (Touch& touch : every_touch) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = {};
    }
}

// False if the event has to wait for the next frame.
bool apply(const FingerEvent& event) {
    Touch* touch = find_touch(every_touch, event.finger);
    if (!touch) {
        // A move or a lift without a touch has nothing to act on and is used up.
        if (event.kind != FingerEvent::Kind::Press) return true;
        if (every_touch.empty()) primary_finger = event.finger;
        every_touch.push_back({event.finger, TouchPhase::Began, event.position, {}});
        return true;
    }
    // A press and a lift queued together show as Began in one frame and Ended in the next; a
    // second press of that finger begins in the third.
    if (touch->phase == TouchPhase::Began || has_ended(*touch)) return false;
    if (event.kind == FingerEvent::Kind::Lift) {
        touch->phase = TouchPhase::Ended;
    } else if (event.kind == FingerEvent::Kind::Cancel) {
        touch->phase = TouchPhase::Cancelled;
    } else if (event.position != touch->position) {
        touch->phase = TouchPhase::Moved;
        // Moves within a frame add up: 3 pixels right and then 4 give a delta of 7, and a lift
        // after them keeps it.
        touch->delta += event.position - touch->position;
        touch->position = event.position;
    }
    return true;
}

void apply_finger_events() {
    std::set<int> waiting;
    std::erase_if(finger_events, [&](const FingerEvent& event) {
        // Once an event waits, later ones of the same finger wait behind it, which keeps their
        // order, while other fingers go on.
        if (!waiting.contains(event.finger) && apply(event)) return true;
        waiting.insert(event.finger);
        return false;
    });
}

void apply_key_events() {
    // Must come before the reset: what take_key has left of the last frame's presses is what
    // nobody took.
    untaken_keys = pressed_keys;
    pressed_keys.reset();
    released_keys.reset();
    std::erase_if(key_events, [](const KeyEvent& event) {
        const std::size_t key = index_of(event.key);
        if (pressed_keys[key] || released_keys[key]) return false;
        // A repeated press of a held key counts as no new press, and the release of a key that is
        // not held shows nothing.
        if (held_keys[key] != event.down) (event.down ? pressed_keys : released_keys).set(key);
        held_keys[key] = event.down;
        return true;
    });
}

const Touch* pointer() {
    // Looks only among the game's touches, so a taken primary touch reads as no pointer at all:
    // not held, not up and not cancelled.
    return find_touch(game_touches, primary_finger);
}

}  // namespace

void begin_frame() {
    // Ageing comes first: after the new events it would turn fresh touches Stationary and wipe
    // their deltas.
    age_touches();
    apply_finger_events();
    apply_key_events();
    wheel = std::exchange(wheel_turned, 0) * kAxisPerStep;
    // Read from every touch, so the position follows the primary finger even while its touch is
    // taken.
    if (const Touch* primary = find_touch(every_touch, primary_finger)) last_pointer_position = primary->position;
    game_touches = every_touch;
    std::erase_if(game_touches, [](const Touch& touch) { return taken_fingers.contains(touch.finger); });
}

const std::vector<Touch>& touches() {
    return game_touches;
}

bool pointer_down() {
    return pointer() && pointer()->phase == TouchPhase::Began;
}
bool pointer_held() {
    return pointer() && !has_ended(*pointer());
}
bool pointer_up() {
    return pointer() && pointer()->phase == TouchPhase::Ended;
}
bool pointer_cancelled() {
    return pointer() && pointer()->phase == TouchPhase::Cancelled;
}
Vec2 pointer_position() {
    return last_pointer_position;
}
Vec2 pointer_axes() {
    return pointer() ? pointer()->delta * kAxisPerStep : Vec2();
}
float wheel_axis() {
    return wheel;
}

bool key_down(Key key) {
    return pressed_keys[index_of(key)];
}
bool key_went_untaken(Key key) {
    return untaken_keys[index_of(key)];
}

bool key_held(Key key) {
    return held_keys[index_of(key)];
}
bool key_up(Key key) {
    return released_keys[index_of(key)];
}

const std::vector<Touch>& all_touches() {
    return every_touch;
}

void take_touch(int finger) {
    // A number without a touch must not be remembered, or it would hide that finger's next touch.
    if (!find_touch(every_touch, finger)) return;
    taken_fingers.insert(finger);
    // This alters the list that touches() returns, so don't take a touch while walking that one;
    // the list of all_touches() stays as it is.
    std::erase_if(game_touches, [&](const Touch& touch) { return touch.finger == finger; });
}

// The release of a taken press is taken too.
void take_key(Key key) {
    pressed_keys.reset(index_of(key));
    // With the key no longer held, its later release changes nothing and key_up stays false.
    held_keys.reset(index_of(key));
    released_keys.reset(index_of(key));
}

void press_finger(int finger, Vec2 position) {
    finger_events.push_back({FingerEvent::Kind::Press, finger, position});
}
void move_finger(int finger, Vec2 position) {
    finger_events.push_back({FingerEvent::Kind::Move, finger, position});
}
void lift_finger(int finger) {
    finger_events.push_back({FingerEvent::Kind::Lift, finger, {}});
}
void cancel_finger(int finger) {
    finger_events.push_back({FingerEvent::Kind::Cancel, finger, {}});
}
void turn_wheel(float notches) {
    wheel_turned += notches;
}

void press_key(Key key) {
    if (development_keys || key == Key::Back || play_keys[index_of(key)]) key_events.push_back({key, true});
}

// Releases pass unfiltered: a key pressed while it was allowed would otherwise stay held once it
// no longer is.
void release_key(Key key) {
    key_events.push_back({key, false});
}

void allow_development_keys(bool allowed) {
    development_keys = allowed;
}

void set_play_keys(std::initializer_list<Key> keys) {
    play_keys.reset();
    for (const Key key : keys) play_keys.set(index_of(key));
}

std::optional<Key> key_named(std::string_view name) {
    static const std::map<std::string_view, Key> kNames{{"back", Key::Back},
                                                        {"escape", Key::Back},
                                                        {"backspace", Key::Backspace},
                                                        {"space", Key::Space},
                                                        {"enter", Key::Enter},
                                                        {"up", Key::Up},
                                                        {"down", Key::Down},
                                                        {"left", Key::Left},
                                                        {"right", Key::Right},
                                                        {"leftcontrol", Key::LeftControl},
                                                        {"rightcontrol", Key::RightControl},
                                                        {"leftshift", Key::LeftShift}};
    // Relies on A to Z standing first and in order in Key: 'c' gives 2, which is Key::C. Capitals
    // find nothing.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return static_cast<Key>(name[0] - 'a');
    const auto found = kNames.find(name);
    return found == kNames.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace holdover::input
