#pragma once

#include <optional>

#include "engine/core/ref.h"

// The vocabulary of the lessons' hints. Everything moves at an even pace, on game time.
namespace holdover::hint {

constexpr float kQuick = 0.15f;

// Where the holders of the HUD's buttons belong, before they are fitted to the screen.
constexpr float kDockX = 4;
constexpr float kZoomX = -6.85f;
constexpr float kFireX = 6.85f;
constexpr float kSwapX = 6.96f;

void resize(ObjectRef object, float size, float time, float delay = 0);

// Whatever is hidden or closed without a delay stays so, even if it was still waiting to be shown.
void hide_text(ObjectRef text, float time = 0.01f);

void open_bubble(ObjectRef bubble, float width, float time, float delay = 0);
void close_bubble(ObjectRef bubble, float time = 0, float delay = 0);

void show_arrow(ObjectRef arrow, float delay = 0);
void hide_arrow(ObjectRef arrow);

// Without a depth the button keeps its own.
void place_button(ObjectRef holder, float design_x, std::optional<float> depth = {});
void let_touch(ObjectRef holder, bool touchable);

}  // namespace holdover::hint
