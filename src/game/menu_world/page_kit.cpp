/*
 * Small helpers for picking, naming, fading and pressing that the menu's pages share; they keep no
 * state, and the fades and moves are handed to tweens.
 */
#include "game/menu_world/page_kit.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/state/ui_resolution_set.h"

namespace holdover {

ObjectRef object_under_pointer(Object& eye, LayerMask mask) {
    constexpr float kReach = 1000;
    const auto hit = physics::raycast(eye.get<Camera>()->screen_ray(input::pointer_position()), kReach, mask);
    // A miss gives an empty reference, which callers must test before use.
    return hit ? hit->object : ObjectRef();
}

bool is_named(const Object& object, std::initializer_list<std::string_view> names) {
    return std::ranges::count(names, object.name) > 0;
}

void fade_children(Object& parent, float alpha, float time, float delay) {
    // The parent itself is not faded.
    for (const ObjectRef& child : parent.children()) tween::fade(child, {.a = alpha, .time = time, .delay = delay});
}

void Buttonanim(ObjectRef button, float share) {
    // Negative, so the punch goes inwards: a share of 0.25 dips towards three quarters of the
    // size.
    tween::punch_scale(button, {.x = -share, .y = -share, .time = 0.75f});
}

void bring_back_button(ObjectRef button, float delay) {
    constexpr float kCornerX = -6.26f;
    tween::scale(button, {.x = 1, .y = 1, .time = kSnap});
    tween::move(button, {.x = UIResolutionSet::newPosX(kCornerX), .time = kSnap, .delay = delay});
}

}  // namespace holdover
