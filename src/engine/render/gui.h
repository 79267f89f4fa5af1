#pragma once

#include "engine/render/sprite.h"

// Immediate-mode drawing, on top of everything else. Only inside Component::on_gui.
namespace holdover::gui {

// `rect` is in pixels from the top left.
void draw(Rect rect, const Asset<Sprite>& sprite, Color color = {});

}  // namespace holdover::gui
