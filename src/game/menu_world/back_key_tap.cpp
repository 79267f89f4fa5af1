/*
 * Answers the back key by going through the buttons in order and sending a press and a lift to the
 * first that is on screen and is what a ray from the camera hits.
 */
#include "game/menu_world/back_key_tap.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/services/overlay.h"

namespace holdover {
namespace {
// No real finger has this number.
constexpr int kKeyFinger = -100;
}  // namespace

void BackKeyTap::on_frame() {
    if (!input::key_down(Key::Back) || !Overlay::is_screen_free()) return;
    const Camera& eye = *object().get<Camera>();
    for (const ObjectRef& button : buttons_) {
        const Vec2 pixel(eye.world_to_screen(button->position()));
        if (!Rect{0, 0, screen::size().x, screen::size().y}.contains(pixel)) continue;
        const auto hit = physics::raycast(eye.screen_ray(pixel), eye.far_plane);
        // Anything nearer to the camera takes the hit instead, which rules out a covered button.
        if (!hit || hit->object != button) continue;
        input::take_key(Key::Back);
        input::press_finger(kKeyFinger, pixel);
        input::lift_finger(kKeyFinger);
        return;
    }
}

}  // namespace holdover
