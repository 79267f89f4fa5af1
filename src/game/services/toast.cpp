#include "game/services/toast.h"

#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "game/services/overlay.h"

namespace holdover {
namespace {
constexpr float kFadeSeconds = 0.3f;
constexpr float kReadingSeconds = 2.5f;
}  // namespace

void ToastHandler::describe(Fields& f) {
    f("ToastTxt", ToastTxt);
}

void ToastHandler::on_create() {
    Instance = this;
    object().set_active(false);
}

void ToastHandler::ShowToast(const std::string& msg) {
    ToastTxt->text = msg;
    object().set_active(false);
    object().set_active(true);
}

void ToastHandler::on_enable() {
    start(appear_and_fade());
}

Routine ToastHandler::appear_and_fade() {
    tween::stop(object());
    tween::fade(object(), {.a = 0, .time = 0, .real_time = true});
    tween::fade(object(), {.a = 1, .time = kFadeSeconds, .real_time = true});
    while (Overlay::is_game_held_by_ad()) co_await next_frame();
    co_await real_seconds(kReadingSeconds);
    tween::fade(object(), {.a = 0, .time = kFadeSeconds, .ease = Ease::Linear, .real_time = true});
    co_await real_seconds(kFadeSeconds);
    object().set_active(false);
}

}  // namespace holdover
