#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/math.h"

namespace holdover {

namespace render {
class Texture;
}

// A picture from assets/sprites/, named without its ending (.svg, .png or .jpg). An SVG is rasterised as finely as it
// is shown; `data-border` on its root makes it a nine-slice.
class Sprite {
public:
    static constexpr float kPixelsPerUnit = 100;

    static std::shared_ptr<Sprite> load(std::string_view name);
    // From the bytes of a PNG or JPEG file; empty if they are broken or hold more than `max_pixels`.
    static Asset<Sprite> decode(std::string_view bytes, int max_pixels);
    // Rows of RGBA from the top.
    static Asset<Sprite> from_pixels(int width, int height, const unsigned char* rgba);

    // In design pixels.
    Vec2 size() const;
    float border() const;
    // Nothing shows through it anywhere.
    bool is_opaque() const;
    // An SVG sprite rasterised at exactly that size, for handing to the system, as the window's icon is: rows of RGBA
    // from the top, not premultiplied. Any other sprite is a fault.
    std::vector<std::uint8_t> straight_pixels(int width, int height) const;

    // Starts rasterising, on another thread, what `texture` will need for that scale.
    void prepare(float scale);
    // How many textures of any sprite have been rasterised by `texture` itself, in the frame that first drew them,
    // rather than prepared ahead.
    static long rasterised_when_drawn();
    // How many times a PNG or JPEG has been decoded, on any thread.
    static long files_decoded();
    // Lets go of the pixels that the frame decoded, of which only the textures made are kept.
    static void end_frame();
    // For the renderer: fine enough for `scale` screen pixels to each design pixel.
    const render::Texture& texture(float scale);
    // For the renderer: the part of that texture, from 0 to 1 and from the bottom left, that holds every pixel not
    // wholly opaque and those next to it, which a sample between pixels may blend in. Empty if there is none.
    Rect see_through(float scale);
    // For the renderer: repeats, and may be seen at any distance.
    const render::Texture& tiled_texture();

    Sprite();
    ~Sprite();

private:
    struct Content;
    std::unique_ptr<Content> content_;
};

}  // namespace holdover
