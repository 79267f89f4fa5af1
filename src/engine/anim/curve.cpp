/*
 * Keeps keys sorted by time and evaluates the value between them. add() does the sorting that at()
 * relies on for its binary search, and close_loop() belongs after the last add(), since it copies
 * the keys present at that moment.
 */
#include "engine/anim/curve.h"

namespace holdover::anim {
namespace {

constexpr float kSameTime = 1e-4f;

float eased(KeyEase ease, float t) {
    switch (ease) {
        case KeyEase::Smooth: return smooth_step(t);
        case KeyEase::Linear: return t;
        case KeyEase::In: return t * t;
        case KeyEase::Out: return t * (2 - t);
        // The old value stays until at() reaches the next key and starts from there.
        case KeyEase::Step: return 0;
    }
    return t;
}

}  // namespace

void Curve::add(const Key& key) {
    const auto place = std::ranges::lower_bound(keys_, key.time - kSameTime, {}, &Key::time);
    if (place != keys_.end() && place->time <= key.time + kSameTime)
        *place = key;
    else
        keys_.insert(place, key);
}

// Repeats the keys one length earlier and later, keeping copies outside the original range. Keys
// at 0.2 and 0.8 in a length of 1 gain -0.8, -0.2, 1.2 and 1.8, so time 0 lies midway between two
// keys.
void Curve::close_loop(float length) {
    const std::vector<Key> cycle = keys_;
    for (const float shift : {-length, length}) {
        for (Key key : cycle) {
            key.time += shift;
            if (key.time < cycle.front().time - kSameTime || key.time > cycle.back().time + kSameTime) add(key);
        }
    }
}

// The harmonic mean of the slopes on both sides, and flat at a turning point: such a spline never overshoots.
Vec3 Curve::slope_at(std::size_t index) const {
    if (index == 0 || index + 1 == keys_.size()) return {};
    const Key &before = keys_[index - 1], &key = keys_[index], &after = keys_[index + 1];
    if (before.at.space != key.at.space || after.at.space != key.at.space) return {};
    const Vec3 in = (key.at.value - before.at.value) / (key.time - before.time);
    const Vec3 out = (after.at.value - key.at.value) / (after.time - key.time);
    Vec3 slope;
    // Slopes of 1 and 3 give 1.5; opposite signs leave 0.
    for (int axis = 0; axis < 3; ++axis)
        if (in[axis] * out[axis] > 0) slope[axis] = 2 * in[axis] * out[axis] / (in[axis] + out[axis]);
    return slope;
}

CurvePoint Curve::at(float time) const {
    const std::size_t next = std::ranges::upper_bound(keys_, time + kSameTime, {}, &Key::time) - keys_.begin();
    if (next == 0) return {keys_.front().at, keys_.front().at};
    if (next == keys_.size()) return {keys_.back().at, keys_.back().at};

    const Key &from = keys_[next - 1], &to = keys_[next];
    const float span = to.time - from.time;
    const float t = clamp01((time - from.time) / span);
    const float share = eased(to.ease, t);
    if (from.at.space != to.at.space) return {from.at, to.at, share};

    SpacedValue between{lerp(from.at.value, to.at.value, share), from.at.space};
    // Smooth easing alone is a cubic that stands still at both keys. This adds the keys' slopes
    // and vanishes at t = 0 and t = 1, so the keys are still met exactly.
    if (to.ease == KeyEase::Smooth)
        between.value += (slope_at(next - 1) * (1 - t) - slope_at(next) * t) * (span * t * (1 - t));
    return {between, between};
}

}  // namespace holdover::anim
