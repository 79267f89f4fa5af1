#include "game/missions/badges.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"

namespace holdover {

void ApparentSize::describe(Fields& f) {
    f("least", least);
    f("most", most);
}

void ApparentSize::after_frame() {
    const Ref<SpriteRenderer> disc = object().get<SpriteRenderer>();
    if (!disc) return;
    // Its own scale is what this sets; what it hangs from may be scaled as well.
    const ObjectRef parent = object().parent();
    const float carried = parent ? glm::length(Vec3(parent->to_world()[0])) : 1;
    const float across = ScreenGauge().pixels_across(object().position(), carried * disc->size.x / 2, object().layer);
    if (across <= 0) return;
    const float height = static_cast<float>(screen::height());
    const float wanted = std::clamp(across, least * height, most * height);
    object().set_local_scale(Vec3(wanted / across));
}

}  // namespace holdover
