#pragma once

#include <unordered_map>

#include "engine/render/gpu/gl.h"
#include "engine/render/text.h"

struct _TTF_Font;

namespace holdover::render {

// A typeface as distance fields in one atlas, filled as glyphs are asked for, and again in each context. Lengths are in
// line heights.
class Font {
public:
    struct Glyph {
        float advance = 0;
        // From the pen on the baseline, y up; no width if there is nothing to see.
        Rect box;
        Rect source;
    };

    // Over this length across an outline, the field runs from 0 to 1.
    static const float kFieldRange;

    static Font& get(TextStyle::Font face);

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    const Glyph& glyph(char32_t letter);
    float kerning(char32_t left, char32_t right);
    float cap_height() const { return cap_height_; }
    const Texture& atlas() { return atlas_.get().texture; }

private:
    struct Atlas {
        Atlas();

        Texture texture;
        std::unordered_map<char32_t, Glyph> glyphs;
        // Where the next glyph goes, and where the next shelf starts.
        glm::ivec2 cursor{0};
        int next_shelf = 0;
    };

    explicit Font(const char* path);
    Glyph make_glyph(Atlas& atlas, char32_t letter);
    int width_between_stems(std::u16string letters) const;

    _TTF_Font* face_ = nullptr;
    float cap_height_ = 0;
    std::unordered_map<std::uint64_t, float> kernings_;
    ContextLocal<Atlas> atlas_;
};

}  // namespace holdover::render
