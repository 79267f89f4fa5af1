#pragma once

#include <array>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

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
    // A glyph measured and drawn as a field, not yet placed in an atlas.
    struct Drawn {
        int advance = 0;
        // The field's corner from the pen, in drawn pixels, y up; no size if there is nothing to see.
        glm::ivec2 corner{0};
        glm::ivec2 size{0};
        std::vector<std::uint8_t> field;
    };
    // The letters that most texts are made of: their fields are drawn on a thread of its own with a face of its own,
    // so that the first text to show a letter seldom waits for it. Whichever asks first draws it; the other waits.
    class Ahead {
    public:
        static constexpr char32_t kFirst = ' ', kLast = '~';

        explicit Ahead(const char* path);
        ~Ahead();
        Ahead(const Ahead&) = delete;
        Ahead& operator=(const Ahead&) = delete;

        static bool covers(char32_t letter) { return letter >= kFirst && letter <= kLast; }
        // The letter drawn, the first time it is asked for, waited for if the thread is drawing it; nothing after that
        // (another context draws it afresh), nor for a letter not covered.
        std::optional<Drawn> take(char32_t letter, _TTF_Font* face);

    private:
        struct Slot {
            std::once_flag once;
            Drawn drawn;
            bool taken = false;
        };
        Drawn& drawn(char32_t letter, _TTF_Font* face);

        _TTF_Font* face_ = nullptr;
        std::array<Slot, kLast - kFirst + 1> slots_;
        std::jthread thread_;
    };

    struct Atlas {
        Atlas();

        Texture texture;
        std::unordered_map<char32_t, Glyph> glyphs;
        // Where the next glyph goes, and where the next shelf starts.
        glm::ivec2 cursor{0};
        int next_shelf = 0;
    };

    explicit Font(const char* path);
    static Drawn draw(_TTF_Font* face, char32_t letter);
    Glyph place(Atlas& atlas, const Drawn& drawn);
    int width_between_stems(std::u16string letters) const;
    // As above for one letter, or none for 0; measured once.
    int width_between_stems_of(char16_t letter);

    _TTF_Font* face_ = nullptr;
    float cap_height_ = 0;
    std::unordered_map<std::uint64_t, float> kernings_;
    std::unordered_map<char16_t, int> widths_between_stems_;
    ContextLocal<Atlas> atlas_;
    std::optional<Ahead> ahead_;
};

}  // namespace holdover::render
