/*
 * Turns pointer input into press, release and click calls on the object that a camera ray hits.
 * The pressed object is kept between calls, so that a click reaches it only if the pointer also
 * goes up over it.
 */
#include "engine/input/input.h"
#include "engine/physics/events.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/systems.h"

namespace holdover::physics {
namespace {

ObjectRef pressed;

ObjectRef object_under_pointer() {
    const std::vector<Ref<Camera>> cameras = Camera::all();
    for (auto topmost = cameras.rbegin(); topmost != cameras.rend(); ++topmost) {
        const Camera& camera = **topmost;
        const Ray ray = camera.screen_ray(input::pointer_position());
        // The planes lie apart along the forward axis, so a slanted ray needs more: 100 between
        // them at 60 degrees gives 200.
        const float range =
            (camera.far_plane - camera.near_plane) / dot(unit(ray.direction), camera.object().forward());
        if (const auto hit = raycast(ray, range, {camera.culling.bits & kDefaultRayMask.bits})) return hit->object;
    }
    return {};
}

}  // namespace

void handle_pointer() {
    if ((input::pointer_up() || input::pointer_cancelled()) && pressed) {
        // Cleared before a handler runs. A cancelled press still ends in a release, without a
        // click.
        Object& released = *std::exchange(pressed, {});
        if (input::pointer_up() && object_under_pointer().get() == &released) notify(released, &Component::on_click);
        notify(released, &Component::on_release);
    }
    if (input::pointer_down()) {
        pressed = object_under_pointer();
        if (pressed) notify(*pressed, &Component::on_press);
    }
}

}  // namespace holdover::physics
