/*
 * Play draws from one shared stream, so one draw more or less shifts all later ones.
 */
#include "engine/core/random.h"

namespace holdover::random {
namespace {
Stream play;
}

// SplitMix64: the same numbers on every platform, unlike the standard distributions.
std::uint64_t Stream::next() {
    std::uint64_t z = state_ += 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

float Stream::real(float low, float high) {
    constexpr float kLargest = (1 << 24) - 1;
    // The top 24 bits fit a float exactly; all ones give a factor of 1, so `high` is included.
    return low + (high - low) * (static_cast<float>(next() >> 40) / kLargest);
}

void seed(std::uint64_t value) {
    play = Stream(value);
}

int below(int low, int high) {
    return high <= low ? low : between(low, high - 1);
}

int between(int low, int high) {
    if (high <= low) return low;
    // In 64 bits, as the full int range has 2^32 values.
    const auto count = static_cast<std::uint64_t>(std::int64_t{high} - low + 1);
    return static_cast<int>(low + static_cast<std::int64_t>(play.next() % count));
}

float real(float low, float high) {
    return play.real(low, high);
}

}  // namespace holdover::random
