#pragma once

#include <cstdlib>

namespace holdover {

// The first on every ./test, the second with ./test --long.
inline int short_or_long(int brief, int thorough) {
    return std::getenv("HOLDOVER_LONG_TESTS") ? thorough : brief;
}

}  // namespace holdover
