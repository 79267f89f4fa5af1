#pragma once

#include <optional>

#include "engine/core/math.h"

// The size of the picture in pixels; known also while nothing is drawn.
//
// A scene is laid out for the shape of the screen it opens on, once. A window may change shape while the scene is
// open, as a phone's screen never does: until the next scene opens, the picture keeps its shape, as large as the window
// holds, in the middle of the window, and the rest of the window is left black.
namespace holdover::screen {

int width();
int height();
Vec2 size();
float aspect();
// Of the window, which the picture fills unless it is narrower than the narrowest shape.
void set_size(int width, int height);
// The narrowest shape, width over height, that the picture may take: in a narrower window it is as wide as the window,
// with black above and below. Any shape at first.
void set_narrowest_shape(float shape);

// The window's size, in pixels; the picture follows it at once only if the shape stays.
void set_window_size(int width, int height);
// The picture takes the window's size and shape, as far as the narrowest shape allows, as a scene opens.
void fit_to_window();
// Where the picture lies in the window: its lower left corner, in the window's pixels from the bottom left.
glm::ivec2 picture_corner();
bool picture_fills_window();
Vec2 window_size();
// A point of the window, in pixels from the bottom left, as a point of the picture; none on the black around it.
std::optional<Vec2> picture_point(Vec2 window_point);
// As that, but a point on the black is taken to the nearest of the picture's.
Vec2 nearest_picture_point(Vec2 window_point);

}  // namespace holdover::screen
