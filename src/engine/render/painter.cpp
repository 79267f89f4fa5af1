/*
 * Draws sprites, partial sweeps and text through render::flat, or works out the same scale and
 * passes it to the sprite, so that what is rasterised ahead is what drawing will ask for. The
 * sprite calls give up at zero alpha, then part ways on `prepares_`. The clip is OpenGL state
 * shared by all painters, so changing it flushes what was drawn before.
 */
#include "engine/render/painter.h"

#include <cmath>

#include "engine/render/gpu/typeset.h"
#include "engine/render/gui.h"
#include "engine/render/screen.h"

namespace holdover {

namespace flat = render::flat;

// Drawing draws nothing at a scale of 0 and none for a rectangle or a part of the picture with no area, for which the
// scale is not a number or infinite.
void Painter::prepare(Sprite& sprite, float scale) {
    // Sprite::level_for would take 0 for its coarsest level and infinity for its finest, and
    // rasterise a picture for nothing.
    if (scale > 0 && std::isfinite(scale)) sprite.prepare(scale);
}

void Painter::image(const Mat4& to_screen, Rect rect, Sprite* sprite, Color color, Rect source) {
    if (color.a <= 0) return;
    if (!prepares_) return flat::image({to_screen}, rect, sprite, flat::pack(color), source);
    if (sprite) prepare(*sprite, flat::fineness({to_screen}, rect, *sprite, source));
}

void Painter::sliced(const Mat4& to_screen, Rect rect, Sprite& sprite, Color color, float border_scale) {
    if (color.a <= 0) return;
    if (!prepares_) return flat::sliced({to_screen}, rect, sprite, flat::pack(color), border_scale);
    prepare(sprite, flat::sliced_fineness({to_screen}, rect, sprite, border_scale));
}

void Painter::radial(const Mat4& to_screen, Rect rect, Sprite& sprite, Color color, float fill) {
    if (color.a <= 0) return;
    const flat::Sheet sheet{to_screen};
    const Vec2 extent{rect.width, rect.height};
    const float scale = (extent * sheet.pixel_scale() / sprite.size()).y;
    if (prepares_) return prepare(sprite, scale);
    const flat::Brush brush = flat::brush_for(&sprite, scale);
    // `offset` runs from -1 to 1 across the rectangle.
    const auto vertex = [&](Vec2 offset) {
        return flat::Vertex{sheet.at(rect.centre() + offset * extent / 2.0f),
                            {0.5f + offset.x / 2, 0.5f - offset.y / 2, 0, 0},
                            flat::pack(color)};
    };
    // 0 turns points up and 0.25 right. Dividing by the larger part moves the point from the
    // circle out to the rectangle: 0.125 turns gives (0.71, 0.71), which becomes the corner (1,
    // 1).
    const auto on_rim = [&](float turns) {
        const Vec2 direction{std::sin(turns * 2 * kPi), std::cos(turns * 2 * kPi)};
        return vertex(direction / std::max(std::abs(direction.x), std::abs(direction.y)));
    };
    // Eighths end at corners and at the middles of edges, so no triangle cuts a corner off. A fill
    // of 0.3 makes three, the last from 0.25 to 0.3.
    constexpr float kEighth = 0.125f;
    for (float from = 0; from < clamp01(fill); from += kEighth)
        flat::triangle(brush, vertex({}), on_rim(from), on_rim(std::min(from + kEighth, fill)));
}

void Painter::text(const Mat4& to_screen, Rect rect, std::string_view text, const TextStyle& style, Color color) {
    if (!prepares_) render::typeset({to_screen}, rect, text, style, color);
}

void Painter::set_clip(std::optional<Rect> clip) {
    if (prepares_) return;
    flat::flush();
    if (!clip) return glDisable(GL_SCISSOR_TEST);
    glEnable(GL_SCISSOR_TEST);
    // OpenGL refuses a negative width or height and would keep the former clip.
    glScissor(std::lround(clip->x), std::lround(clip->y), std::lround(std::max(clip->width, 0.0f)),
              std::lround(std::max(clip->height, 0.0f)));
}

void gui::draw(Rect rect, const Asset<Sprite>& sprite, Color color) {
    // From y down to y up: on a picture 720 high, y 10 and height 50 give 660.
    rect.y = screen::height() - rect.y - rect.height;
    Painter().image(Mat4(1), rect, sprite.get(), color);
}

}  // namespace holdover
