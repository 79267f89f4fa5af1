/*
 * Paints image and label widgets, keeps scroll views and scrollbars in step, and registers the
 * widget types. Each placed object goes through one painting routine, both for the overlay
 * callback and for preparing the pictures below a root, so the two passes skip the same widgets. A
 * scroll view holds its position as a share from 0 to 1, from which it derives the content's local
 * position. Drags, glides and direct setting all end in the same step, which clamps that share and
 * moves the content.
 */
#include "engine/ui/widgets.h"

#include "engine/render/painter.h"
#include "engine/scene/registry.h"
#include "engine/systems.h"
#include "engine/ui/layout.h"

namespace holdover {
namespace {

// The opacity scales alpha alone: alpha 0.8 under a tint of 0.5 with opacity 0.5 gives 0.2.
Color shown_color(const Tinted& widget, Color tint) {
    const Color own = widget.color;
    return {own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a * widget.opacity};
}

Rect scaled_about_centre(Rect rect, Vec2 share) {
    const Vec2 size = Vec2(rect.width, rect.height) * share, corner = rect.centre() - size / 2.0f;
    return {corner.x, corner.y, size.x, size.y};
}

void paint_image(Painter& painter, const Image& image, const ui::Placement& placed, Color color) {
    Rect rect = placed.rect, source{0, 0, 1, 1};
    Sprite* sprite = image.sprite.get();
    if (sprite && image.fit != Image::Fit::Stretch) {
        // Above 1 the sprite is relatively wider than the rectangle. A 200 by 100 sprite in a 100
        // by 100 rectangle gives 2: Contain shrinks the rectangle to 100 by 50, Cover samples only
        // the middle half of the sprite's width.
        const float wider = sprite->size().x / sprite->size().y / (rect.width / rect.height);
        if (image.fit == Image::Fit::Contain)
            rect = scaled_about_centre(rect, wider > 1 ? Vec2(1, 1 / wider) : Vec2(wider, 1));
        else
            source = scaled_about_centre(source, wider > 1 ? Vec2(1 / wider, 1) : Vec2(1, wider));
    }
    if (sprite && image.fill_mode == Image::Fill::Radial)
        return painter.radial(placed.to_screen, rect, *sprite, color, image.fill());

    const auto extent = image.fill_mode == Image::Fill::Vertical ? &Rect::height : &Rect::width;
    // Cutting rectangle and source by the same share crops the picture instead of squeezing it.
    rect.*extent *= image.fill();
    source.*extent *= image.fill();
    if (sprite && sprite->border() > 0 && image.fit == Image::Fit::Stretch)
        painter.sliced(placed.to_screen, rect, *sprite, color, image.border_scale);
    else
        painter.image(placed.to_screen, rect, sprite, color, source);
}

// Paints what is on `object`.
void paint_widgets(Painter& painter, Object& object, const ui::Placement& placed) {
    if (!placed.visible_bounds()) return;
    for (const auto& component : object.components()) {
        const auto* widget = dynamic_cast<const Tinted*>(component.get());
        if (!widget || !widget->enabled()) continue;
        const Color color = shown_color(*widget, placed.tint);
        if (color.a <= 0) continue;
        painter.set_clip(placed.clip);
        if (const auto* image = dynamic_cast<const Image*>(widget); image && image->fill() > 0)
            paint_image(painter, *image, placed, color);
        if (const auto* label = dynamic_cast<const Label*>(widget))
            painter.text(placed.to_screen, placed.rect, label->text, label->style, color);
    }
}

void paint_canvases(Painter& painter) {
    ui::for_each_placed([&](Object& object, const ui::Placement& placed) { paint_widgets(painter, object, placed); });
    // The painter keeps the last widget's clip until told otherwise.
    painter.set_clip(std::nullopt);
}

}  // namespace

void ui::prepare_pictures(Object& root) {
    Painter preparing(true);
    for_each_placed_below(root,
                          [&](Object& object, const Placement& placed) { paint_widgets(preparing, object, placed); });
}

void ui::register_components() {
    registry::add<Canvas>("Canvas");
    registry::add<Box>("Box");
    registry::add<Image>("Image");
    registry::add<Label>("Label");
    registry::add<Button>("Button");
    registry::add<ScrollView>("ScrollView");
    registry::add<Scrollbar>("Scrollbar");
    // The painting function is local to this source, so this hook is what gets it called.
    render::set_overlay(paint_canvases);
}

void Image::describe(Fields& f) {
    Tinted::describe(f);
    f("sprite", sprite);
    f.choice("fit", fit, {"stretch", "contain", "cover"});
    f.choice("fill_mode", fill_mode, {"horizontal", "vertical", "radial"});
    f("fill", fill_);
    f("border_scale", border_scale);
    f("blocks", blocks);
}

void Label::describe(Fields& f) {
    Tinted::describe(f);
    f("text", text);
    style.describe(f);
}

void Button::describe(Fields& f) {
    f("interactable", interactable);
    f("action", action);
}

void ScrollView::describe(Fields& f) {
    f("content", content);
    f("vertical", vertical);
}

// How much longer the content is than the view.
float ScrollView::travel() const {
    const auto extent = vertical ? &Rect::height : &Rect::width;
    return std::max(0.0f,
                    ui::placement_of(*content).value().rect.*extent - ui::placement_of(object()).value().rect.*extent);
}

void ScrollView::set_value(float value) {
    // Ends any glide, which would otherwise carry the content on from the new position.
    velocity_ = 0;
    value_ = value;
    scroll_by(0);
}

void ScrollView::scroll_by(float distance) {
    const float room = travel();
    // Content no longer than the view leaves no room to divide by, so the share stays. With 600
    // units of room, 150 units onward take 0.5 to 0.75, and vertical content then stands at 450.
    value_ = clamp01(room > 0 ? value_ + distance / room : value_);
    Vec3 position = content->local_position();
    (vertical ? position.y : position.x) = (vertical ? room : -room) * value_;
    content->set_local_position(position);
}

void ScrollView::drag(Vec2 distance) {
    // Dragging left moves toward the end of horizontal content, hence the sign.
    const float onward = vertical ? distance.y : -distance.x;
    scroll_by(onward);
    held_ = true;
    // Blending evens out jerky frames: from rest, 12 units in 0.02 seconds is 600 a second, of
    // which 240 is taken.
    if (game_time::real_delta() > 0) velocity_ = lerp(velocity_, onward / game_time::real_delta(), 0.4f);
}

void ScrollView::on_frame() {
    constexpr float kFriction = 4;
    constexpr float kSlowest = 10;
    if (held_ || std::abs(velocity_) < kSlowest) return;
    scroll_by(velocity_ * game_time::real_delta());
    // Decay by elapsed time makes the glide independent of frame rate; from 600 it drops below the
    // slowest speed in about a second.
    velocity_ *= std::exp(-kFriction * game_time::real_delta());
}

void Scrollbar::describe(Fields& f) {
    f("view", view);
    f("handle", handle);
}

// With anchor and pivot at the same share, the handle stays inside the bar at both ends.
void Scrollbar::after_frame() {
    const int axis = view->vertical ? 1 : 0;
    Box& box = *handle->get<Box>();
    // Vertical shares count from the bottom while the value counts from the top, so 0.25 becomes
    // 0.75.
    box.anchor_min[axis] = box.anchor_max[axis] = box.pivot[axis] = view->vertical ? 1 - value() : value();
}

}  // namespace holdover
