#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace holdover {

std::string_view trim(std::string_view text);
// The trimmed pieces between separators that are not inside brackets; none for a blank text.
std::vector<std::string_view> split(std::string_view text, char separator);
// The pieces between blanks.
std::vector<std::string_view> words(std::string_view text);

// The whole text as a finite decimal number, with an optional sign and blanks around it.
std::optional<int> to_int(std::string_view text);
std::optional<double> to_number(std::string_view text);

}  // namespace holdover
