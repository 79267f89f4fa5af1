#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace holdover {

// The top of a tree of widgets drawn over the cameras' picture, parents before children. It is 720 units high, or
// higher if the screen would otherwise be under 1280 wide, so a 1280x720 layout always fits; origin centre, y up.
class Canvas : public Component {
public:
    // Canvases draw in rising order and take touches in falling order.
    int order = 0;

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;
};

// An object's rectangle on a canvas. The object's local position is the offset of the pivot from the anchors, and its
// scale and z rotation act about the pivot, so widgets are tweened like anything else. An object without a Box has
// the rectangle of its parent.
class Box : public Component {
public:
    // Points of the parent's rectangle, 0 to 1. Where they differ the box stretches, and `size` adds to that.
    Vec2 anchor_min{0.5f};
    Vec2 anchor_max{0.5f};
    Vec2 pivot{0.5f};
    Vec2 size;

    void describe(Fields& f) override;
};

namespace ui {
// The part of a canvas object that can be seen, in pixels; nothing if it is hidden, clipped away or on no canvas.
std::optional<Rect> visible_rect(Object& object);
// The topmost widget that would take a touch at that pixel.
ObjectRef widget_at(Vec2 pixel);
// Starts rasterising, on other threads, the pictures that the images on and below `root` would need if it were shown
// as it stands, as finely as they would then be drawn: for a page that is sure to open in a moment. What is prepared
// is held until it is drawn.
void prepare_pictures(Object& root);
}  // namespace ui

}  // namespace holdover
