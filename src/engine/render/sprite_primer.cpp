#include "engine/render/sprite_primer.h"

#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"

namespace holdover {

void SpritePrimer::describe(Fields& f) {
    f("camera", camera);
}

void SpritePrimer::on_gui() {
    if (!camera || !camera->orthographic || screen::size() == primed_for_) return;
    primed_for_ = screen::size();
    const float pixels_per_unit = camera->pixels_per_unit_ahead();
    for (const Ref<SpriteRenderer>& renderer : object().get_all_below<SpriteRenderer>())
        renderer->prepare(pixels_per_unit);
}

}  // namespace holdover
