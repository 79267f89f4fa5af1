#pragma once

#include <cstdint>
#include <string>

#include "engine/core/random.h"

namespace holdover::fuzz {

// Damages XML, JSON and lists of KEY=VALUE.
class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : chance_(seed) {}

    std::size_t below(std::size_t bound) { return bound == 0 ? 0 : chance_.next() % bound; }
    template <class List>
    const auto& pick(const List& list) {
        return list[below(std::size(list))];
    }

    // A few changes of any kind, some with pieces of `donor`. Most of them break the syntax.
    std::string mangle(std::string text, const std::string& donor);
    // Up to a third of the values become hostile ones. The syntax mostly holds, so that they reach the game.
    std::string poison(std::string text);

private:
    std::string hostile_value();
    void replace_a_value(std::string& text);

    random::Stream chance_;
};

}  // namespace holdover::fuzz
