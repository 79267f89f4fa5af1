#pragma once

#include <string>
#include <string_view>

#include "engine/core/ref.h"

namespace holdover {

// Writes to the object's canvas label or 3D text. Without an object it does nothing.
void show_text(ObjectRef holder, std::string text);
const std::string& text_of(ObjectRef holder);
void show_sprite(ObjectRef holder, const std::string& sprite);
void fade_evenly(ObjectRef target, float alpha, float time, float delay = 0);

std::string upper_case(std::string_view text);

}  // namespace holdover
