/*
 * Gives the loadout pages their shared tap test, fades and label states, and three components that
 * fit or animate scene objects. The functions keep no state and act on the object passed in, often
 * through tweens, so a call can meet a tween that is still running. Stretch and Shrink apply the
 * screen multiplier once, on creation.
 */
#include "game/loadout/page_parts.h"

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/scene/registry.h"
#include "engine/tween/tween.h"
#include "game/state/shared_state.h"
#include "game/state/ui_resolution_set.h"

namespace holdover {

ObjectRef released_over(Object& eye, LayerMask mask) {
    if (!input::pointer_up() || CheckforcanvasobjectsState::IsPopupopened) return {};
    return object_under_pointer(eye, mask);
}

void jump_to_height(ObjectRef object, float y, float delay) {
    tween::move(object, {.y = y, .time = kSnap, .delay = delay});
}

void reveal_children(ObjectRef group, float delay) {
    // The children are hidden during the delay, whatever their alpha was before.
    fade_children(*group, 0, kSnap);
    fade_children(*group, 1, 0.5f, delay);
}

void show_share(ObjectRef bar, float share) {
    // A share of 1.3 fills the bar and -0.2 empties it.
    tween::scale(bar, {.x = std::clamp(share, 0.0f, 1.0f), .time = 0.4f});
}

void show_child(ObjectRef parent, std::string_view name, bool shown) {
    if (const ObjectRef child = parent->child(name)) child->set_active(shown);
}

void show_coin(ObjectRef coin, bool shown) {
    if (!coin) return;
    coin->set_active(shown);
    // A fade still running would go on changing the alpha after it is set to full here.
    tween::stop(coin);
    coin->get<SpriteRenderer>()->color.a = 1;
}

void show_ownership(ObjectRef label, bool owned, bool equipped) {
    TextMesh& text = *label->get<TextMesh>();
    const Color color = *registry::find_color(equipped ? "green" : "offwhite");
    text.text = equipped ? "EQUIPPED" : owned ? "IN YOUR ARMOURY" : "FOR SALE";
    // The label's own alpha is kept, so that one in the middle of a page fade does not jump to
    // full.
    text.color = {color.r, color.g, color.b, text.color.a};
}

void show_buy_button_state(ObjectRef button, bool equipped) {
    constexpr float kEquippedShade = 0.6f;
    SpriteRenderer& plate = *button->get<SpriteRenderer>();
    const float shade = equipped ? kEquippedShade : 1;
    // The alpha belongs to the page's fades.
    plate.color = {shade, shade, shade, plate.color.a};
}

void Stretch::on_create() {
    const Vec3 wider(UIResolutionSet::Multiplier, 1, 1);
    if (const auto plate = object().get<SpriteRenderer>()) plate->size.x *= wider.x;
    if (const auto collider = object().get<BoxCollider>()) collider->set_size(collider->size() * wider);
    // Only x changes: with a multiplier of 0.8, a child at x = 2 moves to 1.6 and keeps its
    // height.
    for (const ObjectRef& child : object().children()) {
        child->set_local_position(child->local_position() * wider);
        if (const auto text = child->get<TextMesh>()) text->box.x *= wider.x;
    }
}

void Shrink::on_create() {
    // A multiplier of 0.8 gives 0.8 of the size, while 1.2 is capped at 1 and leaves the scale as
    // it is.
    object().set_local_scale(object().local_scale() * std::min(UIResolutionSet::Multiplier, 1.0f));
}

void Sway::describe(Fields& f) {
    f("move", move_);
    f("turn", turn_);
    f("seconds", seconds_);
}

void Sway::on_start() {
    const auto to_and_fro = [this](Vec3 goal) {
        return tween::Axes{
            .all = goal, .time = seconds_, .ease = Ease::InOutSine, .local = true, .loop = tween::Loop::PingPong};
    };
    // The goal is worked out from the pose at start. A zero offset starts no tween for that part
    // of the pose.
    if (move_ != Vec3(0)) tween::move(object(), to_and_fro(object().local_position() + move_));
    if (turn_ != Vec3(0)) tween::rotate(object(), to_and_fro(object().local_euler() + turn_));
}

}  // namespace holdover
