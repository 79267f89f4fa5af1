#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace holdover {

// A touch is Cancelled when its finger is lost without being lifted, as when the window hides under it: it ends
// whatever the touch was doing, a drag or a hold, but taps and clicks nothing.
enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// Positions are pixels from the bottom left.
struct Touch {
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    // Since the last frame.
    Vec2 delta;
};

// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Back, Backspace, Space, Enter, Up, Down, Left, Right, LeftControl, RightControl, LeftShift, Count
};
// clang-format on

namespace input {

// In the order they began. A touch is Began for one frame and Ended or Cancelled in a later one, however short it
// was. Touches that a canvas has taken are left out.
const std::vector<Touch>& touches();

// The primary pointer is the first touch; the mouse is one finger. Up is a real lift, which may tap; a cancelled
// pointer is neither held nor up.
bool pointer_down();
bool pointer_held();
bool pointer_up();
bool pointer_cancelled();
Vec2 pointer_position();

// The pointer's travel in this frame, in tenths of a pixel count, and the wheel's, 0.1 a notch.
Vec2 pointer_axes();
float wheel_axis();

// Escape is the back key.
bool key_down(Key key);
bool key_held(Key key);
bool key_up(Key key);
// It went down in the frame before this one and nobody took it: for whoever has the last claim on a key.
bool key_went_untaken(Key key);

// For canvases and overlays: every touch, and taking one (or this frame's key press) away from the game.
const std::vector<Touch>& all_touches();
void take_touch(int finger);
void take_key(Key key);

// For the program: events take effect in the next frame.
void press_finger(int finger, Vec2 position);
void move_finger(int finger, Vec2 position);
void lift_finger(int finger);
void cancel_finger(int finger);
void turn_wheel(float notches);
void press_key(Key key);
void release_key(Key key);
// Unless allowed, only the back key and the keys of play reach the game.
void allow_development_keys(bool allowed);
// The keys besides the back key that the game is played with; none until they are named.
void set_play_keys(std::initializer_list<Key> keys);
// "back", "r", "space", "leftcontrol", ...
std::optional<Key> key_named(std::string_view name);

}  // namespace input
}  // namespace holdover
