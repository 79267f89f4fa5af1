#include "engine/render/sprite.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <map>
#include <optional>
#include <pugixml.hpp>

#include "engine/core/fault.h"
#include "engine/render/gpu/gl.h"
#include "engine/render/screen.h"

namespace holdover {
namespace {

// Each level of detail doubles the one below; level 0 is the design size.
constexpr int kCoarsestLevel = -4;
// A level may be enlarged by about a seventh before the next one is made.
constexpr float kLevelTolerance = 0.2f;
constexpr float kLargestSide = 2200;
constexpr float kLargestSoftSide = 512;
// An SVG is enlarged at most fourfold on a screen 720 pixels high, and in proportion on others.
constexpr float kFinestScalePerScreenRow = 4.0f / 720;

// Only the drawing thread counts.
long rasterised_late = 0;
std::atomic<long> decodes = 0;

// Premultiplied rows from the top.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<render::Bytes4> pixels;

    Bitmap(int columns, int rows) : width(columns), height(rows), pixels(std::size_t(columns) * rows) {}

    Bitmap(int columns, int rows, const unsigned char* rgba) : Bitmap(columns, rows) {
        for (render::Bytes4& pixel : pixels) {
            pixel = premultiplied<4>(rgba);
            rgba += 4;
        }
    }

    // One pixel of `kStep` bytes, RGB or RGBA. Fixed at compile time, as a picture's pixels are read in a loop that
    // would otherwise take longer than decoding it.
    template <int kStep>
    static render::Bytes4 premultiplied(const unsigned char* read) {
        if constexpr (kStep == 3) {
            return {read[0], read[1], read[2], 255};
        } else {
            const int alpha = read[3];
            render::Bytes4 pixel;
            for (int i = 0; i < 3; ++i) pixel[i] = std::uint8_t((read[i] * alpha + 127) / 255);
            pixel[3] = std::uint8_t(alpha);
            return pixel;
        }
    }

    // Averages each square of four pixels of a picture `columns` wide; `at` reads it, clamping to its edges.
    template <class At>
    static Bitmap halving(int columns, int rows, const At& at) {
        Bitmap half((columns + 1) / 2, (rows + 1) / 2);
        for (int y = 0; y < rows; y += 2)
            for (int x = 0; x < columns; x += 2) {
                const render::Bytes4 a = at(x, y), b = at(x + 1, y), c = at(x, y + 1), d = at(x + 1, y + 1);
                render::Bytes4& mean = half.pixels[std::size_t(y / 2) * half.width + x / 2];
                for (int i = 0; i < 4; ++i) mean[i] = std::uint8_t((a[i] + b[i] + c[i] + d[i] + 2) / 4);
            }
        return half;
    }

    Bitmap halved() const {
        return halving(width, height, [&](int x, int y) {
            return pixels[std::size_t(std::min(y, height - 1)) * width + std::min(x, width - 1)];
        });
    }

    render::Texture upload() const { return render::Texture(GL_RGBA8, width, height, pixels.data()); }

    Rect see_through() const {
        glm::ivec2 low(width, height), high(-1);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (pixels[std::size_t(y) * width + x][3] < 255) {
                    low = glm::min(low, glm::ivec2(x, y));
                    high = glm::max(high, glm::ivec2(x, y));
                }
        if (high.x < 0) return {};
        low = glm::max(low - 1, 0);
        high = glm::min(high + 2, glm::ivec2(width, height));
        // Rows run from the top.
        return {float(low.x) / width, 1 - float(high.y) / height, float(high.x - low.x) / width,
                float(high.y - low.y) / height};
    }
};

// The pixels of a surface of `kStep` bytes each, read where they lie, halved once as they are read if `halve`.
template <int kStep>
Bitmap read_surface(const SDL_Surface& surface, bool halve) {
    const int columns = surface.w, rows = surface.h, pitch = surface.pitch;
    const auto* const bytes = static_cast<const unsigned char*>(surface.pixels);
    if (!halve) {
        Bitmap bitmap(columns, rows);
        for (int y = 0; y < rows; ++y) {
            const unsigned char* read = bytes + std::size_t(y) * pitch;
            render::Bytes4* const row = bitmap.pixels.data() + std::size_t(y) * columns;
            for (int x = 0; x < columns; ++x) row[x] = Bitmap::premultiplied<kStep>(read + std::size_t(x) * kStep);
        }
        return bitmap;
    }
    return Bitmap::halving(columns, rows, [&](int x, int y) {
        return Bitmap::premultiplied<kStep>(bytes + std::size_t(std::min(y, rows - 1)) * pitch +
                                            std::size_t(std::min(x, columns - 1)) * kStep);
    });
}

// Takes the surface over, and halves it `halvings` times; empty if there is none. RGB and RGBA surfaces are read where
// they lie, and the first halving is made as they are read: a 1280x720 photograph shown at half size would otherwise
// be held three times over at full size for a moment, 10 MB.
std::optional<Bitmap> to_bitmap(SDL_Surface* loaded, int halvings = 0) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(loaded, SDL_FreeSurface);
    if (!surface) return std::nullopt;
    if (const auto format = surface->format->format;
        format != SDL_PIXELFORMAT_RGBA32 && format != SDL_PIXELFORMAT_RGB24)
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!surface) return std::nullopt;

    std::optional<Bitmap> bitmap = surface->format->BytesPerPixel == 3 ? read_surface<3>(*surface, halvings > 0)
                                                                       : read_surface<4>(*surface, halvings > 0);
    surface.reset();
    while (--halvings > 0) bitmap = bitmap->halved();
    return bitmap;
}

// The SVG document in `file` rasterised at that size in pixels; null if it cannot be.
SDL_Surface* rasterise_svg(const std::string& file, int width, int height) {
    SDL_RWops* source = SDL_RWFromConstMem(file.data(), file.size());
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, width, height);
    SDL_RWclose(source);
    return surface;
}

std::optional<Bitmap> decode_bitmap(std::string_view bytes, int halvings = 0) {
    ++decodes;
    return to_bitmap(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), bytes.size()), true), halvings);
}

// The size that the header of a PNG or JPEG file claims, read without decoding anything; zero for any other file.
Vec2 claimed_size(std::string_view bytes) {
    const auto number = [&](std::size_t at, std::size_t count) {
        std::uint32_t value = 0;
        for (std::size_t i = at; i < at + count && i < bytes.size(); ++i) value = value << 8 | std::uint8_t(bytes[i]);
        return value;
    };
    if (bytes.starts_with("\x89PNG")) return Vec2(number(16, 4), number(20, 4));
    if (!bytes.starts_with("\xff\xd8")) return {};
    constexpr std::uint32_t kBaselineFrame = 0xffc0, kProgressiveFrame = 0xffc2;
    for (std::size_t at = 2; number(at, 1) == 0xff; at += 2 + number(at + 2, 2)) {
        const std::uint32_t marker = number(at, 2);
        if (marker >= kBaselineFrame && marker <= kProgressiveFrame) return Vec2(number(at + 7, 2), number(at + 5, 2));
    }
    return {};
}

}  // namespace

struct Sprite::Content {
    std::string path;
    // The file's bytes, or else the pixels.
    std::string file;
    std::optional<Bitmap> pixels;
    bool is_svg = false;
    bool is_soft = false;
    Vec2 size;
    float border = 0;
    std::optional<bool> opaque;

    struct Textures {
        std::map<int, render::Texture> levels;
        render::Texture tile;
    };
    ContextLocal<Textures> textures;
    std::map<int, Rect> see_through;
    // The file as the drawing thread decoded it in this frame, at the finest level yet asked of it: the other sizes
    // that the frame makes of it are halved from this, not decoded whole again. It goes once the frame is drawn.
    struct Decoded {
        int level;
        Bitmap pixels;
    };
    std::optional<Decoded> decoded;
    // The levels being rasterised on other threads, each until it is drawn. Declared last, so that the threads have
    // ended before what they read is freed.
    std::map<int, std::future<Bitmap>> rasterising_ahead;

    ~Content() { std::erase(decoding_sprites(), this); }

    // Those whose `decoded` holds pixels.
    static std::vector<Content*>& decoding_sprites() {
        static std::vector<Content*> sprites;
        return sprites;
    }

    void read_svg_root() {
        pugi::xml_document document;
        if (const auto parsed = document.load_buffer(file.data(), file.size()); !parsed) {
            const auto line =
                1 + std::count(file.begin(), file.begin() + std::min<long>(parsed.offset, file.size()), '\n');
            fault(path + ":" + std::to_string(line) + ": " + parsed.description());
        }
        const pugi::xml_node root = document.child("svg");
        size = {root.attribute("width").as_float(), root.attribute("height").as_float()};
        border = root.attribute("data-border").as_float();
        is_soft = root.attribute("data-soft").as_bool();
    }

    int finest_level() const {
        if (!is_svg) return 0;
        if (is_soft) return int(std::floor(std::log2(kLargestSoftSide / std::max(size.x, size.y))));
        const float scale =
            std::min(kLargestSide / std::max(size.x, size.y), screen::height() * kFinestScalePerScreenRow);
        return std::max(int(std::floor(std::log2(scale))), 0);
    }

    int level_for(float scale) const {
        const float wanted = scale > 0 ? std::ceil(std::log2(scale) - kLevelTolerance) : kCoarsestLevel;
        return int(std::min<float>(std::max<float>(wanted, kCoarsestLevel), finest_level()));
    }

    Bitmap rasterise(int level) const {
        std::optional<Bitmap> bitmap;
        if (is_svg) {
            const glm::ivec2 wanted(glm::ceil(size * std::exp2(float(level))));
            bitmap = to_bitmap(rasterise_svg(file, wanted.x, wanted.y));
        } else if (pixels) {
            bitmap = pixels;
            for (; level < 0; ++level) bitmap = bitmap->halved();
        } else {
            bitmap = decode_bitmap(file, -level);
        }
        if (!bitmap) fault(path + ": " + IMG_GetError());
        return std::move(*bitmap);
    }

    // As `rasterise`, on the drawing thread: a file is decoded once in a frame, however many sizes of it the frame
    // makes. The result is in `made`, or else in `decoded`.
    const Bitmap& rasterise_now(int level, std::optional<Bitmap>& made) {
        if (is_svg || pixels) return made.emplace(rasterise(level));
        if (!decoded || decoded->level < level) {
            if (!decoded) decoding_sprites().push_back(this);
            decoded.reset();
            decoded.emplace(level, rasterise(level));
        }
        if (decoded->level == level) return decoded->pixels;
        made = decoded->pixels.halved();
        for (int finer = decoded->level - 1; finer > level; --finer) made = made->halved();
        return *made;
    }
};

Sprite::Sprite() : content_(std::make_unique<Content>()) {}
Sprite::~Sprite() = default;

std::shared_ptr<Sprite> Sprite::load(std::string_view name) {
    for (const std::string_view ending : {".svg", ".png", ".jpg"}) {
        const std::string path = "sprites/" + std::string(name) + std::string(ending);
        if (!assets::exists(path)) continue;

        auto sprite = std::make_shared<Sprite>();
        Content& content = *sprite->content_;
        content.path = path;
        content.file = assets::read(path);
        content.is_svg = ending == ".svg";
        if (content.is_svg)
            content.read_svg_root();
        else
            content.size = claimed_size(content.file);
        if (content.size.x <= 0 || content.size.y <= 0) fault(path + ": not a picture with a width and a height");
        return sprite;
    }
    fault("there is no sprite \"" + std::string(name) + "\"");
}

Asset<Sprite> Sprite::decode(std::string_view bytes, int max_pixels) {
    const Vec2 size = claimed_size(bytes);
    if (size.x * size.y <= 0 || size.x * size.y > max_pixels) return {};
    if (!decode_bitmap(bytes)) return {};
    // Only the file is kept, a fraction of the size of its pixels, which are decoded again for each texture made of it.
    auto sprite = std::make_shared<Sprite>();
    sprite->content_->size = size;
    sprite->content_->file = bytes;
    return Asset<Sprite>(std::move(sprite));
}

Asset<Sprite> Sprite::from_pixels(int width, int height, const unsigned char* rgba) {
    auto sprite = std::make_shared<Sprite>();
    sprite->content_->size = Vec2(width, height);
    sprite->content_->pixels.emplace(width, height, rgba);
    return Asset<Sprite>(std::move(sprite));
}

Vec2 Sprite::size() const {
    return content_->size;
}

float Sprite::border() const {
    return content_->border;
}

std::vector<std::uint8_t> Sprite::straight_pixels(int width, int height) const {
    if (!content_->is_svg) fault(content_->path + ": only an SVG sprite is rasterised at any size");
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(rasterise_svg(content_->file, width, height),
                                                                     SDL_FreeSurface);
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32)
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!surface || surface->w != width || surface->h != height) fault(content_->path + ": " + IMG_GetError());

    const std::size_t row = std::size_t(width) * 4;
    std::vector<std::uint8_t> pixels(row * height);
    const auto* const bytes = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < height; ++y)
        std::copy_n(bytes + std::size_t(y) * surface->pitch, row, pixels.begin() + std::ptrdiff_t(row * y));
    return pixels;
}

bool Sprite::is_opaque() const {
    const auto is_solid = [](const render::Bytes4& pixel) { return pixel[3] == 255; };
    if (!content_->opaque) content_->opaque = std::ranges::all_of(content_->rasterise(0).pixels, is_solid);
    return *content_->opaque;
}

long Sprite::rasterised_when_drawn() {
    return rasterised_late;
}

long Sprite::files_decoded() {
    return decodes;
}

void Sprite::end_frame() {
    for (Content* content : Content::decoding_sprites()) content->decoded.reset();
    Content::decoding_sprites().clear();
}

void Sprite::prepare(float scale) {
    const int level = content_->level_for(scale);
    if ((content_->textures && content_->textures->levels.contains(level)) ||
        content_->rasterising_ahead.contains(level))
        return;
    content_->rasterising_ahead[level] = std::async(std::launch::async, &Content::rasterise, content_.get(), level);
}

const render::Texture& Sprite::texture(float scale) {
    const int level = content_->level_for(scale);
    render::Texture& texture = content_->textures.get().levels[level];
    if (texture) return texture;
    auto prepared = content_->rasterising_ahead.extract(level);
    rasterised_late += !prepared;
    std::optional<Bitmap> made;
    const Bitmap& bitmap = prepared ? made.emplace(prepared.mapped().get()) : content_->rasterise_now(level, made);
    content_->see_through[level] = bitmap.see_through();
    return texture = bitmap.upload();
}

Rect Sprite::see_through(float scale) {
    texture(scale);
    return content_->see_through[content_->level_for(scale)];
}

const render::Texture& Sprite::tiled_texture() {
    render::Texture& tile = content_->textures.get().tile;
    if (!tile) {
        tile = content_->rasterise(0).upload();
        tile.make_tile();
    }
    return tile;
}

}  // namespace holdover
