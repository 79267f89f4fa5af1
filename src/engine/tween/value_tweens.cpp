// Tweens of colours, sound and plain numbers.

#include "engine/audio/audio.h"
#include "engine/render/renderer.h"
#include "engine/tween/track.h"

namespace holdover::tween {
namespace {

// Moves the given channels only.
void blend(Color& color, Color from, Color to, const Channels& given, float share) {
    const Color mixed = lerp(from, to, share);
    if (given.r) color.r = mixed.r;
    if (given.g) color.g = mixed.g;
    if (given.b) color.b = mixed.b;
    if (given.a) color.a = mixed.a;
}

Color with_channels(Color color, const Channels& given) {
    return {given.r.value_or(color.r), given.g.value_or(color.g), given.b.value_or(color.b), given.a.value_or(color.a)};
}

class Fade : public Track {
public:
    explicit Fade(const Channels& given) : given_{given.r, given.g, given.b, given.a} {}

    void collect(Object& object) {
        for (const Ref<Tinted>& tinted : object.get_all_below<Tinted>(true))
            tints_.push_back({tinted, {}, with_channels(tinted->color, given_)});
    }

    // Turns it into a "from" fade: the colours jump to the goal, and the goal becomes what they were.
    void reverse() {
        for (Tint& tint : tints_) std::swap(tint.owner->color, tint.to);
    }

    void begin(Object& object) override {
        if (tints_.empty()) collect(object);
        for (Tint& tint : tints_)
            if (tint.owner) tint.from = tint.owner->color;
        begun_ = true;
    }

    void apply(Object&, float share) override {
        for (const Tint& tint : tints_)
            if (tint.owner) blend(tint.owner->color, tint.from, tint.to, given_, share);
    }

    void release(Object& taken) override {
        if (!begun_) return;
        std::erase_if(tints_, [&](const Tint& tint) { return !tint.owner || tint.owner->object().is_inside(taken); });
    }

private:
    struct Tint {
        Ref<Tinted> owner;
        Color from, to;
    };

    Channels given_;
    std::vector<Tint> tints_;
    bool begun_ = false;
};

class SoundFade : public Track {
public:
    explicit SoundFade(const Sound& to) : to_(to) {}

    void begin(Object& object) override {
        source_ = object.get<AudioSource>();
        if (!source_) return;
        volume_ = source_->volume;
        pitch_ = source_->pitch;
    }

    void apply(Object&, float share) override {
        if (source_ && to_.volume) source_->volume = lerp(volume_, *to_.volume, share);
        if (source_ && to_.pitch) source_->pitch = lerp(pitch_, *to_.pitch, share);
    }

private:
    Sound to_;
    Ref<AudioSource> source_;
    float volume_ = 1, pitch_ = 1;
};

class Number : public Track {
public:
    explicit Number(Value value) : value_(std::move(value)) {}

    void apply(Object&, float share) override {
        if (value_.on_update) value_.on_update(value_.from * (1 - share) + value_.to * share);
    }

private:
    Value value_;
};

}  // namespace

void fade(ObjectRef target, Channels to) {
    run(target, Kind::Fade, Timing::of(to), std::make_unique<Fade>(to));
}

void fade_from(ObjectRef target, Channels from) {
    auto track = std::make_unique<Fade>(from);
    track->collect(*target);
    track->reverse();
    run(target, Kind::Fade, Timing::of(from), std::move(track));
}

void sound(ObjectRef target, Sound to) {
    run(target, Kind::Sound, {to.time, to.delay, to.ease, to.real_time}, std::make_unique<SoundFade>(to));
}

void value(ObjectRef target, Value value) {
    run(target, Kind::Value, Timing::of(value), std::make_unique<Number>(value));
}

}  // namespace holdover::tween
