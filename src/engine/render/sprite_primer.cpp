/*
 * Walks the listed objects once for each change of screen size and has their sprites prepared;
 * `primed_for_` starts at zero, so a missing or perspective camera merely puts the first pass off.
 */
#include "engine/render/sprite_primer.h"

#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"

namespace holdover {

void SpritePrimer::describe(Fields& f) {
    f("camera", camera);
    f("objects", objects);
}

void SpritePrimer::on_gui() {
    if (!camera || !camera->orthographic || screen::size() == primed_for_) return;
    primed_for_ = screen::size();
    const float pixels_per_unit = camera->pixels_per_unit_ahead();
    for (const ObjectRef& root : objects)
        if (root)
            for (const Ref<SpriteRenderer>& renderer : root->get_all_below<SpriteRenderer>(true))
                renderer->prepare(pixels_per_unit);
}

}  // namespace holdover
