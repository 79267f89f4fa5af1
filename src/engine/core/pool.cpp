#include "engine/core/pool.h"

#include <algorithm>
#include <array>
#include <utility>

namespace holdover::pool {
namespace {

// Fresh blocks are cut from runs this long, each starting on a cache line.
constexpr std::size_t kRun = 64 * 1024;
constexpr std::align_val_t kRunAlignment{64};

struct Free {
    Free* next;
};

struct SizeClass {
    Free* free = nullptr;
    char* fresh = nullptr;
    char* end = nullptr;
    std::size_t out = 0;
};

constexpr std::size_t kClasses = kLargest / kGrain;

// Never destroyed: entities that outlive the main function are still given back.
std::array<SizeClass, kClasses>& classes() {
    static auto& all = *new std::array<SizeClass, kClasses>{};
    return all;
}

SizeClass& class_of(std::size_t size) {
    return classes()[(std::max<std::size_t>(size, 1) - 1) / kGrain];
}

std::size_t rounded(std::size_t size) {
    return ((std::max<std::size_t>(size, 1) + kGrain - 1) / kGrain) * kGrain;
}

}  // namespace

void* take_pooled(std::size_t size) {
    SizeClass& kind = class_of(size);
    ++kind.out;
    if (Free* block = kind.free) {
        kind.free = block->next;
        return block;
    }
    const std::size_t block_size = rounded(size);
    if (kind.fresh + block_size > kind.end) {
        // What is left of the last run stays unused: too short for one block of this size.
        kind.fresh = static_cast<char*>(::operator new(kRun, kRunAlignment));
        kind.end = kind.fresh + kRun;
    }
    return std::exchange(kind.fresh, kind.fresh + block_size);
}

void give_pooled(void* block, std::size_t size) {
    SizeClass& kind = class_of(size);
    --kind.out;
    kind.free = new (block) Free{kind.free};
}

std::size_t blocks_out(std::size_t size) {
    return kEnabled && size <= kLargest ? class_of(size).out : 0;
}

}  // namespace holdover::pool
