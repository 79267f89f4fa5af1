#pragma once

#include <cstddef>
#include <new>

namespace holdover {

// Where objects and components live. A crowd's figures are made one after another, each bone with its components, and
// a frame walks them in that order: from the general heap they come scattered among names, lists and load-time
// scraps, and a walk over one figure touches far more cache lines than its bones fill. Here each size has blocks of
// its own, handed out side by side in the order they are asked for, so that what is made together lies together.
// A freed block is handed out again before a fresh one; the memory is kept for the next level, never given back.
//
// Main thread only, like the entities that live here. Under the address sanitizer each block comes from the general
// heap, so that a use after free is still caught.
namespace pool {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kEnabled = false;
#else
inline constexpr bool kEnabled = true;
#endif

// Blocks are a multiple of this and aligned to it.
inline constexpr std::size_t kGrain = 16;
// Larger ones come from the general heap.
inline constexpr std::size_t kLargest = 1024;

void* take_pooled(std::size_t size);
void give_pooled(void* block, std::size_t size);

inline void* take(std::size_t size) {
    if (!kEnabled || size > kLargest) return ::operator new(size);
    return take_pooled(size);
}

// `size` is the one it was taken with.
inline void give(void* block, std::size_t size) {
    if (!block) return;
    if (!kEnabled || size > kLargest) return ::operator delete(block, size);
    give_pooled(block, size);
}

// How many blocks of that size are out; for tests.
std::size_t blocks_out(std::size_t size);

}  // namespace pool

}  // namespace holdover
