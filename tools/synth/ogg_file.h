#pragma once

#include <filesystem>

#include "dsp/master.h"

namespace synth {

// Both throw std::runtime_error on failure. The same clip always gives the same bytes.
void write_ogg(const std::filesystem::path& path, const Clip& clip);
Clip read_ogg(const std::filesystem::path& path);

}  // namespace synth
