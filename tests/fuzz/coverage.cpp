#include "coverage.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace holdover::fuzz::coverage {
namespace {

constexpr std::size_t kSlots = 1 << 14;

std::uint8_t hits[kSlots];
// For each branch, one bit for every power of two that its hits have come to.
std::uint8_t seen[kSlots];
std::uintptr_t previous = 0;

}  // namespace

// The compiler calls this at the top of every basic block.
extern "C" void __sanitizer_cov_trace_pc() {
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
    std::uint8_t& count = hits[(here ^ previous) % kSlots];
    if (count < UINT8_MAX) ++count;
    previous = here >> 1;
}

void begin() {
    std::memset(hits, 0, kSlots);
    previous = 0;
}

bool found_news() {
    bool news = false;
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        if (hits[slot] == 0) continue;
        const std::uint8_t magnitude = std::bit_floor(hits[slot]);
        news |= (seen[slot] & magnitude) == 0;
        seen[slot] |= magnitude;
    }
    return news;
}

int branches_seen() {
    return static_cast<int>(kSlots - std::ranges::count(seen, 0));
}

}  // namespace holdover::fuzz::coverage
