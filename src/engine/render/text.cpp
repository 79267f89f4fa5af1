#include "engine/render/text.h"

#include "engine/render/gpu/typeset.h"
#include "engine/render/gpu/view.h"

namespace holdover {

void TextStyle::describe(Fields& f) {
    f.choice("font", font, {"heading", "body", "bold"});
    f("size", size);
    f.choice("align", align, {"left", "centre", "right"});
    f.choice("vertical", vertical, {"top", "middle", "bottom"});
    f("tracking", tracking);
    f("shadow", shadow);
}

void TextMesh::describe(Fields& f) {
    Renderer::describe(f);
    f("text", text);
    style.describe(f);
    f("box", box);
}

void TextMesh::draw(const render::View& view) {
    // No letter is wider or taller than a line is high.
    const float longest = text.size() * style.size * (1 + std::abs(style.tracking));
    const Vec3 reach{box.x > 0 ? box.x : longest, box.y > 0 ? box.y : longest, 0};
    if (!view.sees(render::Bounds{-reach, reach}.moved(object().to_world()))) return;

    // The object stands where the text is aligned to: the box's left, centre or right across, and its top, middle or
    // bottom up. Each step along either list moves the box by half its size.
    const Rect rect{-box.x * static_cast<int>(style.align) / 2, box.y * (static_cast<int>(style.vertical) / 2.0f - 1),
                    box.x, box.y};
    render::typeset({object().to_world(), view.pixels_per_unit(object().position())}, rect, text, style, tint());
}

}  // namespace holdover
