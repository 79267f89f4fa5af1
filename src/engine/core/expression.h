#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/markup.h"
#include "engine/core/random.h"

namespace holdover {

// What the calculations in a content file can see.
struct Variables {
    // Later entries hide earlier ones.
    std::vector<Attribute> values;
    random::Stream dice;

    const std::string* find(std::string_view name) const;
};

// The text with each "{calculation}" replaced by its result. A mistake is a fault.
std::string substitute(std::string_view text, Variables& variables);

// Anything but nothing, 0 and false.
bool is_true(std::string_view value);

}  // namespace holdover
