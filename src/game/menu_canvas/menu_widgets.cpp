/*
 * Animates and dresses menu objects and decides which of them answers the back key. Animations
 * stop whatever tween runs on their object first, so a quick repeat does not leave two of them
 * pulling at it. PriceTag remembers its original colour and places and works from these anew each
 * frame, so a changed text or balance needs no call to it.
 */
#include "game/menu_canvas/menu_widgets.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout.h"
#include "engine/ui/widgets.h"
#include "game/services/overlay.h"
#include "game/state/labels.h"
#include "game/state/save_data.h"
#include "game/state/ui_resolution_set.h"

namespace holdover {
namespace {
constexpr float kBarSeconds = 0.4f;
}

void Entrance::describe(Fields& f) {
    f("offset", offset);
    f("scale", scale);
    f("time", time);
}

void Entrance::on_create() {
    // Taken once, before on_enable displaces the object. Read at each showing instead, it could
    // pick up a place halfway through an interrupted slide.
    rest_ = object().local_position();
}

void Entrance::on_enable() {
    tween::stop(object());
    object().set_local_position(rest_ + offset);
    object().set_local_scale(Vec3(scale));
    tween::move(object(), {.all = rest_, .time = time, .local = true, .real_time = true});
    tween::scale(object(), {.all = Vec3(1), .time = time, .real_time = true});
}

void PriceTag::describe(Fields& f) {
    f("coin", coin);
    f("reserve", reserve);
    f("short_color", short_color);
    f("centre_words", centre_words);
    f("coin_reach", coin_reach);
    f("steady_coin", steady_coin);
}

void PriceTag::on_create() {
    label_ = object().get<Tinted>();
    usual_color_ = label_->color;
}

// By now the page has fitted its places to the screen.
void PriceTag::on_start() {
    priced_at_ = object().local_position();
    // The page's pieces have stretched apart.
    if (steady_coin && UIResolutionSet::Multiplier > 1) {
        Vec3 at = steady_coin->position();
        // Divides the distance to the price by the stretch: with a multiplier of 1.25, a price at
        // 2 and a coin at 7, the coin goes to 2 + 5 / 1.25 = 6.
        at.x = object().position().x + (at.x - object().position().x) / UIResolutionSet::Multiplier;
        steady_coin->set_position(at);
    }
    if (coin) coin_at_ = coin->local_position();
}

void PriceTag::after_frame() {
    // A word such as EQUIPPED yields no number, which hides the coin and keeps the usual colour.
    const auto price = to_int(text_of(object()));
    if (coin) coin->set_active(price.has_value());
    // With a price of 500 and a reserve of 100, a balance of 550 still counts as short.
    const Color color = price && coins() < *price + reserve ? short_color : usual_color_;
    // The alpha belongs to the fades.
    label_->color = {color.r, color.g, color.b, label_->color.a};
    if (centre_words) object().set_local_position(price ? priced_at_ : Vec3(0, priced_at_.y, priced_at_.z));
    keep_coin_near();
}

// The button is as wide as the screen lets it be; the price keeps to its middle.
void PriceTag::keep_coin_near() {
    if (coin_reach <= 0 || !coin || !coin->parent()) return;
    const auto button = ui::placement_of(*coin->parent());
    if (!button) return;
    // With a reach of 120 and a coin starting at 50, a button 400 wide moves it to 80, while one
    // 300 wide gives 30 and leaves it at 50.
    const float x = std::max(coin_at_.x, button->rect.width / 2 - coin_reach);
    coin->set_local_position({x, coin_at_.y, coin_at_.z});
}

void BackKey::on_frame() {
    if (!input::key_down(Key::Back) || Overlay::is_any_open()) return;
    Ref<BackKey> topmost = this;
    ui::for_each_placed([&](Object& widget, const ui::Placement&) {
        if (const auto other = widget.get<BackKey>()) topmost = other;
    });
    // Takes the key out of this frame, or the next active BackKey would run the same action again.
    input::take_key(Key::Back);
    topmost->action();
}

void Enabledependentobj::EnableAll(bool Status) {
    for (const ObjectRef& target : Targetobj)
        if (target) target->set_active(Status);
}

void slide_fill(Ref<Image> bar, float share) {
    tween::stop(bar->object());
    // Starts from the present fill, so a bar interrupted at 0.3 goes on from there without a jump.
    tween::value(bar->object(), {.from = bar->fill(), .to = share, .time = kBarSeconds, .on_update = [bar](float fill) {
                                     bar->set_fill(fill);
                                 }});
}

}  // namespace holdover
