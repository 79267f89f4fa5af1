#include "engine/render/gpu/font.h"

#include <SDL_ttf.h>

#include <memory>

#include "platform/main_thread.h"

namespace holdover::render {
namespace {

constexpr const char* kFontFiles[] = {"/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf",
                                      "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Regular.ttf",
                                      "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf"};
constexpr int kAtlasSide = 1024;
// Glyphs are drawn this many pixels to a line, then measured into a field that is coarser by kOversampling.
constexpr int kLinePixels = 240;
constexpr int kOversampling = 3;
// How far the field reaches to either side of an outline, in its own texels.
constexpr int kSpread = 8;
constexpr int kHalfInked = 128;
constexpr int kMargin = kSpread * kOversampling;

// For each pixel, the distance to the nearest one that is inked, or that is not: two sweeps that hand on offsets.
std::vector<float> distances_to(const std::vector<std::uint8_t>& ink, int width, bool inked) {
    constexpr int kFar = 1000;
    // The offset to the nearest such pixel found so far, and its squared length, kept so that each neighbour's
    // offer is measured only once.
    struct Nearest {
        int x, y, squared;
    };
    const int count = ink.size();
    std::vector<Nearest> nearest(count);
    for (int i = 0; i < count; ++i)
        nearest[i] = (ink[i] >= kHalfInked) == inked ? Nearest{0, 0, 0} : Nearest{kFar, kFar, 2 * kFar * kFar};

    const auto consider = [](Nearest& here, const Nearest& there, int x, int y) {
        const int to_x = there.x + x, to_y = there.y + y;
        const int squared = to_x * to_x + to_y * to_y;
        if (squared < here.squared) here = {to_x, to_y, squared};
    };
    for (int i = width + 1; i < count - width - 1; ++i) {
        consider(nearest[i], nearest[i - 1], -1, 0);
        for (int x = -1; x <= 1; ++x) consider(nearest[i], nearest[i - width + x], x, -1);
    }
    for (int i = count - width - 2; i > width; --i) {
        consider(nearest[i], nearest[i + 1], 1, 0);
        for (int x = -1; x <= 1; ++x) consider(nearest[i], nearest[i + width + x], x, 1);
    }
    std::vector<float> distances(count);
    for (int i = 0; i < count; ++i) distances[i] = std::sqrt(float(nearest[i].squared));
    return distances;
}

// The field of `size` texels whose top left corner lies at `origin` of the drawn glyph.
std::vector<std::uint8_t> distance_field(const SDL_Surface& drawn, glm::ivec2 origin, glm::ivec2 size) {
    const glm::ivec2 fine = size * kOversampling;
    std::vector<std::uint8_t> ink(fine.x * fine.y);
    for (int y = std::max(origin.y, 0); y < std::min(origin.y + fine.y, drawn.h); ++y)
        for (int x = std::max(origin.x, 0); x < std::min(origin.x + fine.x, drawn.w); ++x)
            ink[(y - origin.y) * fine.x + x - origin.x] =
                static_cast<const std::uint8_t*>(drawn.pixels)[y * drawn.pitch + x];
    const std::vector<float> to_ink = distances_to(ink, fine.x, true);
    const std::vector<float> to_paper = distances_to(ink, fine.x, false);

    const auto depth_inside = [&](int i) {
        if (ink[i] > 0 && ink[i] < 255) return ink[i] / 255.0f - 0.5f;
        return ink[i] >= kHalfInked ? to_paper[i] - 0.5f : 0.5f - to_ink[i];
    };
    std::vector<float> sums(size.x * size.y);
    for (int y = 0, i = 0; y < fine.y; ++y)
        for (int x = 0; x < fine.x; ++x, ++i) sums[y / kOversampling * size.x + x / kOversampling] += depth_inside(i);
    std::vector<std::uint8_t> field;
    for (const float sum : sums) {
        const float texels = sum / (kOversampling * kOversampling * kOversampling);
        field.push_back(std::lround(255 * clamp01(0.5f + texels / (2 * kSpread))));
    }
    return field;
}

// Every face of a font is opened alike, so that a letter is drawn the same in each.
TTF_Font* open_face(const char* path) {
    TTF_Font* face = TTF_Init() == 0 ? TTF_OpenFont(path, kLinePixels) : nullptr;
    if (!face) fault(std::string("cannot open the font ") + path);
    TTF_SetFontSize(face, kLinePixels * kLinePixels / TTF_FontHeight(face));
    TTF_SetFontHinting(face, TTF_HINTING_NONE);
    return face;
}

}  // namespace

const float Font::kFieldRange = 2.0f * kSpread * kOversampling / kLinePixels;

Font& Font::get(TextStyle::Font face) {
    // All at once, so that each is drawing its letters ahead well before the first text set in it.
    static const auto fonts = [] {
        std::array<std::unique_ptr<Font>, std::size(kFontFiles)> opened;
        for (std::size_t i = 0; i < opened.size(); ++i) opened[i].reset(new Font(kFontFiles[i]));
        return opened;
    }();
    return *fonts[static_cast<std::size_t>(face)];
}

Font::Font(const char* path) : face_(open_face(path)) {
    int top = 0;
    TTF_GlyphMetrics32(face_, 'H', nullptr, nullptr, nullptr, &top, nullptr);
    cap_height_ = float(top) / kLinePixels;
    ahead_.emplace(path);
}

Font::~Font() {
    ahead_.reset();
    TTF_CloseFont(face_);
}

// Faces are opened and closed on the thread that draws the frames, one at a time, as the library wants.
Font::Ahead::Ahead(const char* path) : face_(open_face(path)) {
    thread_ = std::jthread([this](std::stop_token stop) {
        main_thread::give_way();
        for (char32_t letter = kFirst; letter <= kLast && !stop.stop_requested(); ++letter) drawn(letter, face_);
        // Setting the hinting empties the face's own store of drawn glyphs, which it would keep for good.
        TTF_SetFontHinting(face_, TTF_HINTING_NONE);
    });
}

Font::Ahead::~Ahead() {
    thread_.request_stop();
    thread_.join();
    TTF_CloseFont(face_);
}

Font::Drawn& Font::Ahead::drawn(char32_t letter, TTF_Font* face) {
    Slot& slot = slots_[letter - kFirst];
    std::call_once(slot.once, [&] { slot.drawn = draw(face, letter); });
    return slot.drawn;
}

std::optional<Font::Drawn> Font::Ahead::take(char32_t letter, TTF_Font* face) {
    if (!covers(letter) || slots_[letter - kFirst].taken) return std::nullopt;
    Drawn& drawn = this->drawn(letter, face);
    slots_[letter - kFirst].taken = true;
    return std::move(drawn);
}

Font::Atlas::Atlas()
    : texture(GL_R8, kAtlasSide, kAtlasSide, std::vector<std::uint8_t>(kAtlasSide * kAtlasSide).data()) {}

const Font::Glyph& Font::glyph(char32_t letter) {
    Atlas& atlas = atlas_.get();
    if (const auto known = atlas.glyphs.find(letter); known != atlas.glyphs.end()) return known->second;
    if (letter != '?' && !TTF_GlyphIsProvided32(face_, letter)) return glyph('?');
    const std::optional<Drawn> ahead = ahead_->take(letter, face_);
    return atlas.glyphs[letter] = place(atlas, ahead ? *ahead : draw(face_, letter));
}

Font::Drawn Font::draw(TTF_Font* face, char32_t letter) {
    int left = 0, right = 0, bottom = 0, top = 0, advance = 0;
    TTF_GlyphMetrics32(face, letter, &left, &right, &bottom, &top, &advance);
    Drawn drawn{advance};
    if (right <= left || top <= bottom) return drawn;
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        TTF_RenderGlyph32_Shaded(face, letter, {255, 255, 255, 255}, {0, 0, 0, 255}), SDL_FreeSurface);
    if (!surface) return drawn;

    const glm::ivec2 size = (glm::ivec2(right - left, top - bottom) + kOversampling - 1) / kOversampling + 2 * kSpread;
    // The surface starts at the pen and the ascent, unless the glyph reaches beyond them.
    const glm::ivec2 ink_corner = glm::max(glm::ivec2(left, TTF_FontAscent(face) - top), 0);
    drawn.corner = {left - kMargin, top + kMargin - size.y * kOversampling};
    drawn.size = size;
    drawn.field = distance_field(*surface, ink_corner - kMargin, size);
    return drawn;
}

Font::Glyph Font::place(Atlas& atlas, const Drawn& drawn) {
    Glyph made{float(drawn.advance) / kLinePixels};
    const glm::ivec2 size = drawn.size;
    if (size.x == 0) return made;
    glm::ivec2& cursor = atlas.cursor;
    if (cursor.x + size.x > kAtlasSide) cursor = {0, atlas.next_shelf};
    if (cursor.y + size.y > kAtlasSide) return made;
    atlas.texture.bind();
    glTexSubImage2D(GL_TEXTURE_2D, 0, cursor.x, cursor.y, size.x, size.y, GL_RED, GL_UNSIGNED_BYTE, drawn.field.data());

    const auto scaled = [](glm::ivec2 corner, glm::ivec2 extent, float unit) {
        return Rect{corner.x / unit, corner.y / unit, extent.x / unit, extent.y / unit};
    };
    made.box = scaled(drawn.corner, size * kOversampling, kLinePixels);
    made.source = scaled({cursor.x, kAtlasSide - cursor.y - size.y}, size, kAtlasSide);
    cursor.x += size.x;
    atlas.next_shelf = std::max(atlas.next_shelf, cursor.y + size.y);
    return made;
}

int Font::width_between_stems(std::u16string letters) const {
    letters = u'|' + letters + u'|';
    const std::vector<Uint16> text(letters.c_str(), letters.c_str() + letters.size() + 1);
    int width = 0;
    TTF_SizeUNICODE(face_, text.data(), &width, nullptr);
    return width;
}

int Font::width_between_stems_of(char16_t letter) {
    const auto [entry, is_new] = widths_between_stems_.try_emplace(letter);
    if (is_new) entry->second = width_between_stems(letter ? std::u16string{letter} : std::u16string{});
    return entry->second;
}

// These fonts keep their kerning where only the text shaper reads it, so a pair is measured against its halves.
float Font::kerning(char32_t left, char32_t right) {
    const auto [entry, is_new] = kernings_.try_emplace(std::uint64_t(left) << 32 | right);
    if (is_new && std::max(left, right) <= 0xffff) {
        const char16_t first = left, second = right;
        const int pixels = width_between_stems({first, second}) + width_between_stems_of(0) -
                           width_between_stems_of(first) - width_between_stems_of(second);
        entry->second = float(pixels) / kLinePixels;
    }
    return entry->second;
}

}  // namespace holdover::render
