#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Where the sound goes. Until an output is opened nothing is decoded or mixed. For the program, not for game code.
namespace holdover::audio {

constexpr int kLoopbackRate = 48000;

// The system's sound device; without one the game stays silent.
void open_device();
// An output that mixes only when `mix` asks.
void open_loopback();
void close_output();

// The next `frames` pairs of left and right samples from the loopback output.
std::vector<float> mix(int frames);

// Lets go of the decoded clips that nothing is playing; as a scene opens.
void forget_unheard_clips();
// As a scene closes: what its sources were playing rings out for a moment into the next one instead of stopping short.
void close_scene();
// Ends a fade of everything; as a scene opens.
void lift_fade();
// How many clips the output holds decoded.
std::size_t decoded_clips();

// Stops the output while the game is in the background, whatever is held or muted.
void set_suspended(bool suspended);
// The seconds of sound that the output has mixed since it opened; they stand still while it is suspended. Zero without
// an output.
double mixed_seconds();

// A clip being played, as the last frame left it; for tools that measure the mix.
struct Playing {
    // Counts the playings since the program started, so that a clip played twice is two of these.
    std::uint64_t serial;
    std::string clip;
    float gain;
};
std::vector<Playing> playing();

}  // namespace holdover::audio
