#pragma once

#include <string>

namespace holdover::share {

// The desktop's share sheet is the clipboard. False if the text could not be put there.
bool send(const std::string& title, const std::string& text);

}  // namespace holdover::share
