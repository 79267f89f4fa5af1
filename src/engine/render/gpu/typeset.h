#pragma once

#include <string_view>

#include "engine/render/gpu/flat.h"
#include "engine/render/text.h"

namespace holdover::render {

// Aligns UTF-8 text in `rect`. Lines wrap at its width and the text shrinks until it fits; a width or height of zero
// sets no limit.
void typeset(const flat::Sheet& sheet, Rect rect, std::string_view text, const TextStyle& style, Color color);

}  // namespace holdover::render
