#pragma once

#include <functional>
#include <optional>

#include "engine/ui/canvas.h"

// Where canvas objects lie. Nothing is cached: a layout costs something only when it is drawn or touched.
namespace holdover::ui {

struct Placement {
    Mat4 to_screen;
    Rect rect;
    // In pixels; from the scroll views above.
    std::optional<Rect> clip;
    // Dims what lies in a pressed or disabled button.
    Color tint;

    // The pixels it covers, before and after clipping.
    Rect bounds() const;
    std::optional<Rect> visible_bounds() const;
    // Nothing if it is scaled to nothing.
    std::optional<Vec2> to_local(Vec2 pixel) const;
    bool covers(Vec2 pixel) const;
};

float pixels_per_unit();

// Nothing if the object is on no canvas. It need not be active.
std::optional<Placement> placement_of(Object& object);

// Visits the active objects of all canvases in drawing order.
void for_each_placed(const std::function<void(Object&, const Placement&)>& visit);
// Visits `root` and what lies below it in drawing order, active or not, as `for_each_placed` would once it and they
// were active; nothing if it is on no canvas.
void for_each_placed_below(Object& root, const std::function<void(Object&, const Placement&)>& visit);

}  // namespace holdover::ui
