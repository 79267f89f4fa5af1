#pragma once

#include <cstdint>

// The one source of random numbers in play: a seed and a list of inputs fix a whole run.
namespace holdover::random {

void seed(std::uint64_t value);

// A whole number from `low` up to but not including `high`; `low` if there is none.
int below(int low, int high);
// A whole number from `low` to `high`, both included.
int between(int low, int high);
float real(float low, float high);

// One entry of the list; an empty list is a fault.
template <class List>
const auto& pick(const List& list) {
    return list.at(below(0, static_cast<int>(list.size())));
}

// A stream of its own, for content and cosmetics that must not disturb play.
class Stream {
public:
    explicit Stream(std::uint64_t seed = 1) : state_(seed) {}
    std::uint64_t next();
    float real(float low = 0, float high = 1);

private:
    std::uint64_t state_;
};

}  // namespace holdover::random
