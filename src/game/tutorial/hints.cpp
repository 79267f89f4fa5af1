/*
 * Shows, hides and places the parts of a hint: texts fade, bubbles open along x, and arrows grow
 * in x and y. Hiding a text or an arrow first stops its tweens, so that a delayed show cannot
 * bring it back.
 */
#include "game/tutorial/hints.h"

#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/state/labels.h"
#include "game/state/ui_resolution_set.h"

namespace holdover::hint {
namespace {

constexpr float kArrowSize = 2;

}  // namespace

void resize(ObjectRef object, float size, float time, float delay) {
    tween::scale(object, {.x = size, .y = size, .time = time, .delay = delay, .ease = Ease::Linear});
}

void hide_text(ObjectRef text, float time) {
    tween::stop(text);
    fade_evenly(text, 0, time);
}

void open_bubble(ObjectRef bubble, float width, float time, float delay) {
    tween::scale(bubble, {.x = width, .time = time, .delay = delay, .ease = Ease::Linear});
}

void close_bubble(ObjectRef bubble, float time, float delay) {
    // A delayed close leaves running tweens alone, so a bubble can still open before it shuts.
    if (delay == 0) tween::stop(bubble);
    open_bubble(bubble, 0, time, delay);
}

void show_arrow(ObjectRef arrow, float delay) {
    resize(arrow, kArrowSize, kQuick, delay);
}

void hide_arrow(ObjectRef arrow) {
    tween::stop(arrow);
    resize(arrow, 0, kQuick);
}

void place_button(ObjectRef holder, float design_x, std::optional<float> depth) {
    const Vec3 place = holder->local_position();
    // Only x is fitted to the screen: a design_x of 4 at a Multiplier of 1.25 becomes 5.
    holder->set_local_position({UIResolutionSet::newPosX(design_x), place.y, depth.value_or(place.z)});
}

void let_touch(ObjectRef holder, bool touchable) {
    for (const Ref<Collider>& collider : holder->get_all_below<Collider>(true)) collider->set_enabled(touchable);
}

}  // namespace holdover::hint
