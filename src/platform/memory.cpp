#include "platform/memory.h"

#include <malloc.h>

namespace holdover::memory {

// With the default thresholds a software rasteriser's buffers go back to the kernel after every frame, and faulting
// them in again costs about 5 ms. Textures and other large blocks still do go back, and leave no holes in the heap.
void keep_freed() {
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // Our threads seldom allocate, and each arena would keep what its thread once used.
    mallopt(M_ARENA_MAX, 1);
}

void release_freed() {
    malloc_trim(0);
}

}  // namespace holdover::memory
