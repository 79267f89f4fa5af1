#pragma once

// The allocator's settings, for drawing without a GPU.
namespace holdover::memory {

// Keeps small freed blocks for the next frame. Call once, at the start.
void keep_freed();
// Hands what has been kept back to the system; for after a load, whose scraps no frame will need. Takes milliseconds.
void release_freed();

}  // namespace holdover::memory
