#pragma once

#include <vector>

#include "engine/core/math.h"

namespace holdover::anim {

// The way to a key from the one before it.
enum class KeyEase { Smooth, Linear, In, Out, Step };

// A value, and for the end of a limb the track in whose space it is given.
struct SpacedValue {
    static constexpr int kOwnSpace = -1;

    Vec3 value;
    int space = kOwnSpace;
};

struct Key {
    float time = 0;
    SpacedValue at;
    KeyEase ease = KeyEase::Smooth;
};

// Between keys in different spaces only the caller can mix, so it is given both sides. Otherwise they are equal.
struct CurvePoint {
    SpacedValue from, to;
    float share = 0;
};

class Curve {
public:
    // Replaces a key at the same time.
    void add(const Key& key);
    // Leads the last key round to the first.
    void close_loop(float length);

    bool empty() const { return keys_.empty(); }
    float first_time() const { return keys_.front().time; }
    // Holds its ends. The curve must not be empty.
    CurvePoint at(float time) const;

private:
    Vec3 slope_at(std::size_t index) const;

    std::vector<Key> keys_;
};

constexpr float smooth_step(float t) {
    return t * t * (3 - 2 * t);
}

}  // namespace holdover::anim
