/*
 * Cuts text into pieces and reads numbers from it. The pieces are views into the caller's
 * characters, so they must not outlive them. Both number readers share one template and so treat
 * blanks, signs and leftovers alike.
 */
#include "engine/core/text.h"

#include <charconv>
#include <cmath>

namespace holdover {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

template <class Number>
std::optional<Number> parse_entire(std::string_view text) {
    text = trim(text);
    // from_chars refuses a leading plus, so one is dropped here; "+-5" keeps its plus and so
    // fails.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Leftovers fail, as in "12px", or "3.5" read as an int; isfinite turns away the "inf" and
    // "nan" that from_chars accepts for a double.
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    if (trim(text).empty()) return pieces;
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        // Without the check a stray ')' would take the depth to -1, and a separator in the next
        // brackets would split.
        if (text[i] == ')' && depth > 0) --depth;
        if (text[i] != separator || depth > 0) continue;
        pieces.push_back(trim(text.substr(start, i - start)));
        start = i + 1;
    }
    // "a, f(b, c)," split at commas gives "a", "f(b, c)" and an empty last piece.
    pieces.push_back(trim(text.substr(start)));
    return pieces;
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> found;
    for (auto start = text.find_first_not_of(kBlanks); start != text.npos;) {
        const auto end = text.find_first_of(kBlanks, start);
        found.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(kBlanks, end);
    }
    return found;
}

std::optional<int> to_int(std::string_view text) {
    return parse_entire<int>(text);
}

std::optional<double> to_number(std::string_view text) {
    return parse_entire<double>(text);
}

}  // namespace holdover
