/*
 * Keeps a popup tied to the scene it was enabled over, closing it in the first frame that finds
 * another scene current, and gives subclasses spring animations for their panel and buttons.
 */
#include "game/services/popups/popup.h"

#include "engine/scene/scene.h"
#include "engine/tween/tween.h"

namespace holdover {

void Popup::describe(Fields& f) {
    f("PopUp", PopUp);
    f.handler("Close", this, &Popup::Close);
}

void Popup::on_enable() {
    Overlay::on_enable();
    opened_over_ = scene::name();
    // A Close still pending from an earlier showing must not hide this one.
    cancel(&Popup::Close);
}

void Popup::on_frame() {
    if (scene::name() != opened_over_) return Close();
    Overlay::on_frame();
}

void Popup::slide_in(Vec2 offset, Vec2 rest) {
    object().set_active(true);
    tween::stop(PopUp);
    // move_from ends where the panel stands, so it must be at rest first.
    PopUp->set_local_position(Vec3(rest, 0));
    tween::Axes from{.time = 0.4f, .ease = Ease::Spring, .local = true};
    if (offset.x != 0) from.x = offset.x;
    if (offset.y != 0) from.y = offset.y;
    tween::move_from(PopUp, from);
}

void Popup::pop_in(ObjectRef button, float delay, float time) {
    tween::stop(button);
    button->set_local_scale(Vec3(1));
    tween::scale_from(button, {.x = 0, .y = 0, .time = time, .delay = delay, .ease = Ease::Spring});
}

}  // namespace holdover
