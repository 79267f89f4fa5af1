#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"

// A tween reads its start value when its delay ends, and then takes over from a running tween of the same kind on
// that object; one of 0.01 s or less is a snap and lands before it is taken over. A "from" tween jumps to its start at
// once and returns to where the object was. Tweens wait while their object is inactive and end with it; one that was
// waiting only for that is taken over by a tween made after it.
// Wrap a callback that captures `this` in Component::bound.
namespace holdover::tween {

enum class Loop { None, Repeat, PingPong };

// For position, rotation and scale. An axis that is not given is left alone; `all` gives the three at once.
struct Axes {
    std::optional<float> x, y, z;
    std::optional<Vec3> all;
    float time = 1;
    float delay = 0;
    Ease ease = Ease::OutExpo;
    bool local = false;
    bool real_time = false;
    Loop loop = Loop::None;
    std::function<void()> on_complete;
};

// For colours. A channel that is not given is left alone.
struct Channels {
    std::optional<float> r, g, b, a;
    float time = 1;
    float delay = 0;
    Ease ease = Ease::OutExpo;
    bool real_time = false;
    Loop loop = Loop::None;
    std::function<void()> on_complete;
};

struct Sound {
    std::optional<float> volume, pitch;
    float time = 1;
    float delay = 0;
    Ease ease = Ease::OutExpo;
    bool real_time = false;
};

struct Value {
    float from = 0;
    float to = 1;
    float time = 1;
    float delay = 0;
    Ease ease = Ease::OutExpo;
    bool real_time = false;
    Loop loop = Loop::None;
    std::function<void(float)> on_update;
    std::function<void()> on_complete;
};

struct Route {
    std::vector<Vec3> points;
    float time = 1;
    float delay = 0;
    Ease ease = Ease::OutExpo;
    // Starts where the object is instead of jumping to the first point.
    bool from_here = false;
    bool face_forward = false;
    bool real_time = false;
    Loop loop = Loop::None;
    std::function<void()> on_complete;
};

void move(ObjectRef target, Axes to);
void move_from(ObjectRef target, Axes from);
// At even speed along a smooth curve through the points, in world space.
void move_along(ObjectRef target, Route route);

void scale(ObjectRef target, Axes to);
void scale_from(ObjectRef target, Axes from);

// The short way round.
void rotate(ObjectRef target, Axes to);
void rotate_from(ObjectRef target, Axes from);
// About the object's own axes, in degrees: a turn is 360.
void rotate_by(ObjectRef target, Axes amount);

// A swing by the amount that dies away, and a random tremble within it; both end where they began and take no ease.
void punch_scale(ObjectRef target, Axes amount);
void shake_position(ObjectRef target, Axes amount);
void shake_rotation(ObjectRef target, Axes amount);

// Changes the colour of everything drawn on the object and on all its children; `.a` alone is a plain fade.
void fade(ObjectRef target, Channels to);
void fade_from(ObjectRef target, Channels from);

// On the object's audio source, if it has one.
void sound(ObjectRef target, Sound to);

// Value tweens on one object run side by side.
void value(ObjectRef target, Value value);

// Ends the object's running and waiting tweens where they are.
void stop(ObjectRef target);
bool is_tweening(ObjectRef target);

// The points of the active Path of that name; a fault if there is none.
std::vector<Vec3> path(std::string_view name);

}  // namespace holdover::tween
