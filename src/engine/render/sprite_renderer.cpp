/*
 * Lays a picture out as a rectangle in its object's plane and draws it, after an optional
 * surround, as flat quads. Drawing, preparing ahead and working out what is hidden all take the
 * rectangle from `place`, so they agree on where the picture lies. Preparing has no view to work
 * from, while the other two get their plane from `sheet_in`.
 */
#include "engine/render/sprite_renderer.h"

#include <array>
#include <limits>

#include "engine/render/gpu/flat.h"
#include "engine/render/gpu/view.h"

namespace holdover {
namespace {

// Bottom left, bottom right, top right, top left: once round the rectangle.
std::array<Vec2, 4> corners_of(Rect part) {
    return {Vec2(part.x, part.y), Vec2(part.x + part.width, part.y), Vec2(part.x + part.width, part.y + part.height),
            Vec2(part.x, part.y + part.height)};
}

// Whether a convex outline in the picture, from -1 to 1 each way, holds all four of the picture's corners: each lies
// on the same side of every one of its edges.
bool holds_whole_picture(const std::array<Vec2, 4>& outline) {
    // Only agreement in sign matters, so an outline wound either way, as a mirrored picture gives,
    // passes. A corner exactly on an edge's line has side 0 and leaves `turn` as it was: an
    // outline that just matches the picture gives corner (-1, -1) the sides 0, 4, 4, 0 and holds
    // it.
    for (const Vec2& corner : corners_of({-1, -1, 2, 2})) {
        float turn = 0;
        for (int i = 0; i < 4; ++i) {
            const Vec2 along = outline[(i + 1) % 4] - outline[i], out = corner - outline[i];
            const float side = along.x * out.y - along.y * out.x;
            if (side * turn < 0) return false;
            turn = side != 0 ? side : turn;
        }
    }
    return true;
}

}  // namespace

void SpriteRenderer::describe(Fields& f) {
    Renderer::describe(f);
    f("sprite", sprite);
    f("size", size);
    f("border_scale", border_scale);
    f("pivot", pivot);
    f("additive", additive);
    f("billboard", billboard);
    f("surround", surround);
    f("surround_reach", surround_reach);
}

Rect SpriteRenderer::place() const {
    Vec2 extent = size;
    // Each axis falls back on its own: size (0, 2) with a sprite of 300 by 100 design pixels gives
    // 3 by 2 units, and a centred pivot puts its low corner at (-1.5, -1).
    for (int axis = 0; axis < 2; ++axis)
        if (sprite && extent[axis] == 0) extent[axis] = sprite->size()[axis] / Sprite::kPixelsPerUnit;
    const Vec2 low = -pivot * extent;
    return {low.x, low.y, extent.x, extent.y};
}

render::flat::Sheet SpriteRenderer::sheet_in(const render::View& view) const {
    render::flat::Sheet sheet{object().to_world(), view.pixels_per_unit(object().position())};
    if (billboard) {
        const Vec3 scale = object().world_scale();
        // Replacing the x and y axes drops the object's rotation but keeps its world scale; its
        // position stays in the last column.
        sheet.transform[0] = Vec4(view.right * scale.x, 0);
        sheet.transform[1] = Vec4(view.up * scale.y, 0);
    }
    return sheet;
}

Vec2 SpriteRenderer::surround_margin(Rect rect) const {
    // A negative size mirrors the picture, so the margin takes its sign to still point outwards:
    // from x = 1 with width -2, a reach of 1 gives -1, and the sides at 1 and -1 move to 2 and -2.
    return surround.a > 0 ? glm::abs(surround_reach) * glm::sign(Vec2(rect.width, rect.height)) : Vec2(0);
}

void SpriteRenderer::draw(const render::View& view) {
    const Rect rect = place();
    const Vec2 low{rect.x, rect.y}, extent{rect.width, rect.height};

    const render::flat::Sheet sheet = sheet_in(view);
    const Vec2 reach = surround_margin(rect);
    render::Bounds bounds;
    // The bounds take in the surround, or it would vanish as soon as the picture alone left the
    // view.
    bounds.add({low - reach, 0});
    bounds.add({low + extent + reach, 0});
    if (!view.sees(bounds.moved(sheet.transform))) return;

    if (surround.a > 0) {
        // Eight pieces round the picture that share its corners, so that no seam opens between them.
        const float xs[] = {low.x - reach.x, low.x, low.x + extent.x, low.x + extent.x + reach.x};
        const float ys[] = {low.y - reach.y, low.y, low.y + extent.y, low.y + extent.y + reach.y};
        // The surround fades with the tint's alpha but keeps its own colour.
        const render::Bytes4 fill =
            render::flat::pack({surround.r, surround.g, surround.b, surround.a * tint().a}, additive);
        const auto corner = [&](int x, int y) { return render::flat::Vertex{sheet.at({xs[x], ys[y]}), {}, fill}; };
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                if ((x != 1 || y != 1) && xs[x] != xs[x + 1] && ys[y] != ys[y + 1])
                    render::flat::quad({}, corner(x, y), corner(x, y + 1), corner(x + 1, y + 1), corner(x + 1, y));
    }

    const render::Bytes4 ink = render::flat::pack(tint(), additive);
    if (sprite)
        render::flat::sliced(sheet, rect, *sprite, ink, border_units());
    else
        render::flat::image(sheet, rect, nullptr, ink);
}

void SpriteRenderer::prepare(float pixels_per_unit) {
    // A billboard's plane depends on the view that draws it, and there is none here.
    if (!sprite || billboard) return;
    const render::flat::Sheet sheet{object().to_world(), pixels_per_unit};
    const float scale = render::flat::sliced_fineness(sheet, place(), *sprite, border_units());
    if (scale > 0) sprite->prepare(scale);
}

std::optional<render::Window> SpriteRenderer::hides_all_but(const render::View& view) {
    // A nine-slice is left out because its borders do not stretch with the rest, so a share of the
    // texture would not be the same share of the rectangle.
    if (surround.a < 1 || tint().a < 1 || additive || billboard || !sprite || sprite->border() > 0) return {};
    const Rect rect = place();
    const render::flat::Sheet sheet = sheet_in(view);
    const Rect clear = sprite->see_through(render::flat::fineness(sheet, rect, *sprite));

    // Where points of the plane land in the picture; none if any lies behind the eye.
    const auto to_picture = [&](Vec2 point) -> std::optional<Vec2> {
        const Vec4 clip = view.to_clip * Vec4(sheet.at(point), 1);
        if (clip.w <= 0 || std::abs(clip.z) > clip.w) return {};
        return Vec2(clip) / clip.w;
    };

    // Together they must cover every corner of the view's picture.
    const Vec2 reach = surround_margin(rect);
    std::array<Vec2, 4> outline;
    for (int i = 0; const Vec2& point : corners_of(
                        {rect.x - reach.x, rect.y - reach.y, rect.width + 2 * reach.x, rect.height + 2 * reach.y})) {
        const auto landed = to_picture(point);
        if (!landed) return {};
        outline[i++] = *landed;
    }
    if (!holds_whole_picture(outline)) return {};

    // A window of no size means that everything behind is hidden, unlike the empty result, which
    // promises nothing.
    if (clear.width <= 0 || clear.height <= 0) return render::Window{0, 0, 0, 0};
    render::Window window{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    // The window is the upright box round the hole's four corners, so a turned hole gets one
    // larger than itself. Shares count from the rectangle's low corner: 0.25 across a picture 4
    // wide from x = -2 lands at -1.
    for (const Vec2& share : corners_of(clear)) {
        const auto landed = to_picture(Vec2(rect.x, rect.y) + share * Vec2(rect.width, rect.height));
        if (!landed) return {};
        window = {glm::min(Vec2(window), *landed), glm::max(Vec2(window.z, window.w), *landed)};
    }
    return window;
}

}  // namespace holdover
