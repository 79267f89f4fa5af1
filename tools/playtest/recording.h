#pragma once

#include <string>
#include <vector>

namespace holdover {

class Driver;

// The sound of the bot playing for that long, or until the level's scene is left: pairs of left and right samples at
// the loopback output's rate.
std::vector<float> record(Driver& driver, float seconds);

// As a 32-bit float WAV file of two channels.
void save_wav(const std::string& file, const std::vector<float>& samples, int rate);

}  // namespace holdover
