#include "game/menu_world/page_kit.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"

namespace holdover {

ObjectRef object_under_pointer(Object& eye, LayerMask mask) {
    constexpr float kReach = 1000;
    const auto hit = physics::raycast(eye.get<Camera>()->screen_ray(input::pointer_position()), kReach, mask);
    return hit ? hit->object : ObjectRef();
}

bool is_named(const Object& object, std::initializer_list<std::string_view> names) {
    return std::ranges::count(names, object.name) > 0;
}

void fade_evenly(ObjectRef target, float alpha, float time, float delay) {
    tween::fade(target, {.a = alpha, .time = time, .delay = delay, .ease = Ease::Linear});
}

void fade_children(Object& parent, float alpha, float time, float delay) {
    for (const ObjectRef& child : parent.children()) tween::fade(child, {.a = alpha, .time = time, .delay = delay});
}

void squash(ObjectRef target, float share) {
    tween::punch_scale(target, {.x = -share, .y = -share, .time = 0.75f});
}

}  // namespace holdover
