/*
 * Shows one toast at a time and moves it where the current screen has room for it. ShowToast
 * switches the object on, which starts a routine that fades it in, waits, fades it out and
 * switches it off again. An enabled ToastPlace writes its own box into the toast every frame, and
 * on leaving asks for the original box, which the toast recorded at creation.
 */
#include "game/services/toast.h"

#include <algorithm>

#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/widgets.h"
#include "game/services/overlay.h"

namespace holdover {
namespace {
constexpr float kFadeSeconds = 0.3f;
constexpr float kReadingSeconds = 2.5f;
constexpr float kReferenceHeight = 720;
}  // namespace

void ToastHandler::describe(Fields& f) {
    f("ToastTxt", ToastTxt);
}

void ToastHandler::on_create() {
    Instance = this;
    const Box& box = *object().get<Box>();
    // Recorded before any place can overwrite the box, since put works on the same fields.
    home_ = {box.anchor_min, box.anchor_max, box.pivot, box.size, object().local_position()};
    object().set_active(false);
}

void ToastHandler::ShowToast(const std::string& msg) {
    ToastTxt->text = msg;
    // Switching off first makes on_enable run even if a toast is already showing, so a new message
    // starts its full time afresh.
    object().set_active(false);
    object().set_active(true);
}

void ToastHandler::on_enable() {
    // A place that went while the last toast showed has left it there.
    if (!ToastPlace::is_any_enabled()) put(home_);
    start(appear_and_fade());
}

void ToastHandler::go_home(const ToastPlace* leaving) {
    // The place being disabled may still count as enabled during its own on_disable, so it is left
    // out of the search.
    if (!object().active_self() && !ToastPlace::is_any_enabled(leaving)) put(home_);
}

void ToastHandler::put(const Place& place) {
    Box& box = *object().get<Box>();
    box.anchor_min = place.anchor_min;
    box.anchor_max = place.anchor_max;
    box.pivot = place.pivot;
    box.size = place.size;
    object().set_local_position(place.offset);
}

Routine ToastHandler::appear_and_fade() {
    tween::stop(object());
    tween::fade(object(), {.a = 0, .time = 0, .real_time = true});
    tween::fade(object(), {.a = 1, .time = kFadeSeconds, .real_time = true});
    while (Overlay::is_game_held_by_ad()) co_await next_frame();
    // The wait starts together with the fade-in, not after it. Without an ad the toast is fully
    // visible for about 2.2 seconds and gone after 2.8.
    co_await real_seconds(kReadingSeconds);
    tween::fade(object(), {.a = 0, .time = kFadeSeconds, .ease = Ease::Linear, .real_time = true});
    co_await real_seconds(kFadeSeconds);
    object().set_active(false);
}

void ToastPlace::describe(Fields& f) {
    f("anchor", anchor_);
    f("size", size_);
    f("offset", offset_);
    f("canvas", canvas_);
}

bool ToastPlace::is_any_enabled(const ToastPlace* leaving) {
    return std::ranges::any_of(scene::find_all<ToastPlace>(), [&](const Ref<ToastPlace>& place) {
        return place.get() != leaving && place->enabled() && place->object().is_active();
    });
}

void ToastPlace::on_enable() {
    // Places the toast at once, without waiting for the end of the frame.
    after_frame();
}

// Again every frame, for a screen that changes its shape.
void ToastPlace::after_frame() {
    if (!ToastHandler::Instance) return;
    // The toast's own box is in the canvas's units.
    const float units = canvas_ ? 1 : screen::height() / kReferenceHeight / ui::pixels_per_unit();
    // Example: on a screen 1080 high with 1.2 pixels a unit, units is 1080 / 720 / 1.2 = 1.25, so
    // a size of 400 becomes 500. Equal anchors keep the box from stretching with its parent.
    ToastHandler::Instance->put({anchor_, anchor_, Vec2(0.5f), size_ * units, Vec3(offset_ * units, 0)});
}

void ToastPlace::on_disable() {
    if (ToastHandler::Instance) ToastHandler::Instance->go_home(this);
}

}  // namespace holdover
