#pragma once

// Game time follows the time scale; real time is the same sum of frame times without it.
namespace holdover::game_time {

constexpr float kFixedStep = 0.02f;
constexpr float kLongestFrame = 0.1f;

double now();
double real_now();
// This frame's length; inside a fixed step, the step's.
float delta();
float real_delta();
long frame();

// 0 pauses. Takes effect with the next frame.
float scale();
void set_scale(float scale);

// For the runtime.
void begin_frame(float real_seconds);
void set_in_fixed_step(bool inside);

}  // namespace holdover::game_time
