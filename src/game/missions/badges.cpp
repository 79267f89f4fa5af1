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
    const float across = ScreenGauge().pixels_across(object().position(), disc->size.x / 2, object().layer);
    if (across <= 0) return;
    const float height = static_cast<float>(screen::height());
    const float wanted = std::clamp(across, least * height, most * height);
    object().set_local_scale(Vec3(wanted / across));
}

}  // namespace holdover
