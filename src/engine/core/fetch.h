#pragma once

#include <algorithm>
#include <cstddef>

namespace holdover {

// A crowd's objects and components do not fit in the cache. A pass over them asks for the next ones while it works on
// this one, so that they have arrived by the time it reads them.

constexpr std::size_t kCacheLine = 64;

// The first `lines` of whatever lies at `place`. Never faults, even where nothing lies any longer.
inline void fetch_lines_at(const void* place, std::size_t lines) {
    for (std::size_t line = 0; line < lines; ++line)
        __builtin_prefetch(static_cast<const char*>(place) + line * kCacheLine);
}

// At most its first `most_lines`.
template <class T>
void fetch_early(const T& thing, std::size_t most_lines) {
    fetch_lines_at(&thing, std::min(most_lines, (sizeof(T) + kCacheLine - 1) / kCacheLine));
}

}  // namespace holdover
