#include "engine/render/gpu/typeset.h"

#include <bit>

#include "engine/render/gpu/font.h"
#include "engine/render/screen.h"

namespace holdover::render {
namespace {

constexpr float kShrinkStep = 0.95f;
constexpr float kSmallestShare = 0.05f;
// The dark edge, in line heights.
constexpr float kShadowReach = 0.035f;
constexpr float kShadowSoftness = 0.06f;
constexpr float kShadowDrop = 0.02f;
// On lines taller than this share of the screen, the edge grows more slowly than the letters.
constexpr float kFullShadowLine = 0.04f;
constexpr Color kShadowColor{0.02f, 0.03f, 0.05f, 0.75f};

std::u32string decode_utf8(std::string_view text) {
    std::u32string letters;
    for (const unsigned char byte : text) {
        const int leading_ones = std::countl_one(byte);
        if (leading_ones == 1 && !letters.empty())
            letters.back() = letters.back() << 6 | (byte & 0x3f);
        else if (byte != '\r')
            letters.push_back(byte == '\t' ? ' ' : byte & 0x7f >> leading_ones);
    }
    return letters;
}

struct Line {
    std::u32string_view letters;
    float width;
};

// Lengths are in line heights.
struct Setter {
    Font& font;
    float tracking;

    // From the end of the letter before to the start of this one.
    float gap_before(std::u32string_view letters, std::size_t i) const {
        return i == 0 ? 0 : tracking + font.kerning(letters[i - 1], letters[i]);
    }

    // Takes the first line off `rest`. A word that is wider than the limit stays whole.
    Line take_line(std::u32string_view& rest, float limit) const {
        Line line{{}, 0};
        float width = 0;
        std::size_t i = 0;
        for (; i < rest.size() && rest[i] != '\n'; ++i) {
            width += gap_before(rest, i) + font.glyph(rest[i]).advance;
            const bool ends_word =
                rest[i] != ' ' && (i + 1 == rest.size() || rest[i + 1] == ' ' || rest[i + 1] == '\n');
            if (!ends_word) continue;
            if (limit > 0 && width > limit && !line.letters.empty()) {
                rest.remove_prefix(rest.find_first_not_of(' ', line.letters.size()));
                return line;
            }
            line = {rest.substr(0, i + 1), width};
        }
        rest.remove_prefix(std::min(i + 1, rest.size()));
        return line;
    }

    std::vector<Line> wrap(std::u32string_view letters, float limit) const {
        std::vector<Line> lines;
        while (!letters.empty()) lines.push_back(take_line(letters, limit));
        return lines;
    }
};

// A single line needs only the room of its capitals and a little more, so a label may fill a tight box.
bool fits(const std::vector<Line>& lines, Vec2 room) {
    constexpr float kSpareLeading = 0.15f;
    return (room.y <= 0 || lines.size() - kSpareLeading <= room.y) &&
           (room.x <= 0 || std::ranges::all_of(lines, [&](const Line& line) { return line.width <= room.x; }));
}

// Turns the field into coverage that rises over `softness`, centred `reach` outside the outline.
Vec2 glyph_edge(float reach, float softness) {
    const float factor = Font::kFieldRange / softness;
    return {factor, std::min(0.5f + reach / softness - factor / 2, 0.0f)};
}

}  // namespace

void typeset(const flat::Sheet& sheet, Rect rect, std::string_view text, const TextStyle& style, Color color) {
    const float pixel_scale = sheet.pixel_scale().y;
    if (text.empty() || color.a <= 0 || style.size * pixel_scale <= 0) return;
    const Setter setter{Font::get(style.font), style.tracking};
    const std::u32string letters = decode_utf8(text);

    float size = style.size;
    std::vector<Line> lines = setter.wrap(letters, rect.width / size);
    while (!fits(lines, Vec2(rect.width, rect.height) / size) && size > style.size * kSmallestShare) {
        size *= kShrinkStep;
        lines = setter.wrap(letters, rect.width / size);
    }

    // Both alignments count 0, 1, 2 from the top left. Capitals stand in the middle of their line.
    const Vec2 alignment = Vec2(static_cast<int>(style.align), static_cast<int>(style.vertical)) / 2.0f;
    const float top = rect.y + rect.height - (rect.height - lines.size() * size) * alignment.y;
    const float first_baseline = top - (1 + setter.font.cap_height()) / 2 * size;
    const flat::Brush brush{flat::Brush::Kind::Glyphs, &setter.font.atlas()};

    const auto draw_lines = [&](float baseline, Color ink, Vec2 edge) {
        const Bytes4 packed = flat::pack(ink);
        for (const Line& line : lines) {
            float pen = rect.x + (rect.width - line.width * size) * alignment.x;
            for (std::size_t i = 0; i < line.letters.size(); ++i) {
                pen += setter.gap_before(line.letters, i) * size;
                const auto& [advance, box, source] = setter.font.glyph(line.letters[i]);
                const Rect placed{pen + box.x * size, baseline + box.y * size, box.width * size, box.height * size};
                if (box.width > 0) flat::rectangle(sheet, placed, brush, packed, source, edge);
                pen += advance * size;
            }
            baseline -= size;
        }
    };
    const float pixel = 1 / (size * pixel_scale);
    if (style.shadow) {
        Color shadow = kShadowColor;
        shadow.a *= color.a * color.a;
        const float share = std::min(std::sqrt(kFullShadowLine * screen::height() * pixel), 1.0f);
        draw_lines(first_baseline - kShadowDrop * share * size, shadow,
                   glyph_edge(kShadowReach * share, std::max(kShadowSoftness * share, pixel)));
    }
    draw_lines(first_baseline, color, glyph_edge(0, pixel));
}

}  // namespace holdover::render
