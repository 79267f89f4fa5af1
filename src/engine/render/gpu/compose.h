#pragma once

#include "engine/render/gpu/gl.h"

namespace holdover::render {

// Draws the cameras, the canvases and the immediate-mode pictures into a framebuffer of the screen's size.
void compose(GLuint framebuffer, bool transparent);

}  // namespace holdover::render
