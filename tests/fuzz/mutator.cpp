/*
 * Damages a text at random in two ways. One edits anywhere, with single bytes, cuts, splices and
 * repeats; the other replaces only what stands where a value would, which leaves the frame around
 * it mostly whole. Both draw their choices from the one seeded stream, so a result depends on the
 * seed and on the calls made before it.
 */
#include "fuzz/mutator.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace holdover::fuzz {
namespace {

constexpr std::size_t kLongestInput = 64 << 10;
constexpr std::size_t kLongestPiece = 200;
constexpr std::size_t kMostChanges = 4;

// clang-format off
constexpr std::string_view kNumbers[] = {
    "0", "1", "-1", "2", "7", "25", "26", "100", "101", "-100", "65536", "1000000000", "-1000000000",
    "2147483646", "2147483647", "-2147483647", "-2147483648"};
constexpr std::string_view kOddities[] = {
    "", " ", "4294967296", "9223372036854775807", "-9223372036854775808", "3155378975999999999", "1e38", "1e999", "nan",
    "0.5", "0x10", "+1", "true", "false", "null", "[]", "{}", "999999", "222222", "000000", "1_", "_", "0_-1_2147483647",
    "1_1_1_1_1_1_1_1_1_1", "1.2.3.4", "99.(", "{kills}{target}", "%s%n{0}", "\xff\xfe", "\xe2\x82", "\xf0\x9f\x92\xa5",
    "&#0;", "&#10;&#10;", "&#x110000;", "01/01/0000 00:00:00", "12/31/9999 23:59:59", "02/30/2027 12:00:00 PM",
    "-1/-1/-001 -1:-1:-1", "file:///etc/passwd", "http://", "http://localhost:8000/flags.json", "market://", "Player"};
constexpr std::string_view kSyntax[] = {
    "<", ">", "/>", "</", "\"", "=", "_", "&", "<!--", "<![CDATA[", "<?xml encoding=\"utf-16\"?>", "<!DOCTYPE a [",
    "{", "}", "[", "]", ":", ",", "\\u", "\\ud800", "\n", {"\0", 1}};
// clang-format on

struct Span {
    std::size_t start, length;
};

// What follows an equals sign or a JSON key, without its quotes.
std::vector<Span> values_in(std::string_view text) {
    std::vector<Span> values;
    // The scan goes on from the end of each value, so an equals sign inside one starts no other.
    // In a="12" the sign is at 1, the value starts at 3 and the quote at 5 ends it: start 3,
    // length 2.
    for (std::size_t at = 1; at + 1 < text.size(); ++at) {
        if (text[at] != '=' && text.substr(at - 1, 2) != "\":") continue;
        const bool quoted = text[at + 1] == '"';
        const std::size_t start = at + (quoted ? 2 : 1);
        at = std::min(text.find_first_of(quoted ? "\"" : ",}\n", start), text.size());
        values.push_back({start, at - start});
    }
    return values;
}

std::string repeated(std::string_view piece, std::size_t times) {
    std::string text;
    while (times-- > 0) text += piece;
    return text;
}

}  // namespace

// Of 20 draws, one gives an oddity up to 1999 times over, eleven a number and eight a single
// oddity.
std::string Mutator::hostile_value() {
    const std::size_t kind = below(20);
    if (kind == 0) return repeated(pick(kOddities), below(2000));
    return std::string(kind < 12 ? pick(kNumbers) : pick(kOddities));
}

void Mutator::replace_a_value(std::string& text) {
    // Looked up afresh on each call, since the replacement before may have moved every later
    // value.
    const std::vector<Span> values = values_in(text);
    if (values.empty()) return;
    const Span value = pick(values);
    text.replace(value.start, value.length, hostile_value());
}

std::string Mutator::mangle(std::string text, const std::string& donor) {
    for (std::size_t changes = 1 + below(kMostChanges); changes > 0; --changes) {
        // The nested draw can reach 200 but favours short pieces. On an empty text the position is
        // 0, which the edits below still allow.
        const std::size_t at = below(text.size()), length = 1 + below(1 + below(kLongestPiece));
        switch (below(9)) {
            case 0: text.replace(at, 1, 1, static_cast<char>(below(256))); break;
            case 1: text.erase(at, length); break;
            case 2: text.insert(at, pick(kSyntax)); break;
            case 3: text.insert(at, donor, below(donor.size()), length); break;
            case 4: text.insert(at, repeated(text.substr(at, length), 1 << below(12))); break;
            default: replace_a_value(text);
        }
        // A repeat can add 200 times 2048 bytes, so the length is cut after each change, before
        // the next builds on it.
        text.resize(std::min(text.size(), kLongestInput));
    }
    return text;
}

std::string Mutator::poison(std::string text) {
    // The count is drawn once, from the text as it came: 30 values give 1 to 10 changes, fewer
    // than 3 give one. A value may be hit twice.
    for (std::size_t changes = 1 + below(values_in(text).size() / 3); changes > 0; --changes) replace_a_value(text);
    return text;
}

}  // namespace holdover::fuzz
