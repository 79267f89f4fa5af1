#pragma once

#include <memory>

#include "engine/scene/object.h"
#include "engine/tween/tween.h"

// The machinery behind tween.h.
namespace holdover::tween {

enum class Kind { Move, Scale, Rotate, Punch, Shake, Fade, Sound, Value };

struct Timing {
    float time, delay;
    Ease ease;
    bool real_time;
    Loop loop = Loop::None;
    std::function<void()> on_complete;

    template <class Arguments>
    static Timing of(const Arguments& a) {
        return {a.time, a.delay, a.ease, a.real_time, a.loop, a.on_complete};
    }
};

// What one tween does to its object.
class Track {
public:
    virtual ~Track() = default;

    // The delay is over: read the start value.
    virtual void begin(Object&) {}
    // `share` is the eased progress.
    virtual void apply(Object& object, float share) = 0;
    // It was stopped or taken over before its end.
    virtual void abandon(Object&) {}
    // For fades: another fade has taken over the colours on and below `taken`.
    virtual void release(Object& /*taken*/) {}
};

void run(ObjectRef target, Kind kind, Timing timing, std::unique_ptr<Track> track);

}  // namespace holdover::tween
