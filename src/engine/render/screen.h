#pragma once

#include "engine/core/math.h"

// The size of the picture in pixels; known also while nothing is drawn.
namespace holdover::screen {

int width();
int height();
Vec2 size();
float aspect();
void set_size(int width, int height);

}  // namespace holdover::screen
