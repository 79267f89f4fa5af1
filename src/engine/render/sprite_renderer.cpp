#include "engine/render/sprite_renderer.h"

#include "engine/render/gpu/flat.h"
#include "engine/render/gpu/view.h"

namespace holdover {

void SpriteRenderer::describe(Fields& f) {
    Renderer::describe(f);
    f("sprite", sprite);
    f("size", size);
    f("border_scale", border_scale);
    f("pivot", pivot);
    f("additive", additive);
    f("billboard", billboard);
}

void SpriteRenderer::draw(const render::View& view) {
    Vec2 extent = size;
    for (int axis = 0; axis < 2; ++axis)
        if (sprite && extent[axis] == 0) extent[axis] = sprite->size()[axis] / Sprite::kPixelsPerUnit;
    const Vec2 low = -pivot * extent;

    render::flat::Sheet sheet{object().to_world(), view.pixels_per_unit(object().position())};
    if (billboard) {
        const Vec3 scale = object().world_scale();
        sheet.transform[0] = Vec4(view.right * scale.x, 0);
        sheet.transform[1] = Vec4(view.up * scale.y, 0);
    }
    render::Bounds bounds;
    bounds.add({low, 0});
    bounds.add({low + extent, 0});
    if (!view.sees(bounds.moved(sheet.transform))) return;

    const Rect rect{low.x, low.y, extent.x, extent.y};
    const render::Bytes4 ink = render::flat::pack(tint(), additive);
    if (sprite)
        render::flat::sliced(sheet, rect, *sprite, ink, border_scale / Sprite::kPixelsPerUnit);
    else
        render::flat::image(sheet, rect, nullptr, ink);
}

}  // namespace holdover
