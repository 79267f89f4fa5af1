/*
 * Runs a scaled and an unscaled clock, which move on only in begin_frame, so their readings stay
 * the same throughout a frame. While a Hold lives, the scale reads as 0, and the stored one is
 * back once the last is gone.
 */
#include "engine/core/game_time.h"

#include <algorithm>

#include "engine/core/time_hold.h"

namespace holdover::game_time {
namespace {

double elapsed = 0;
double real_elapsed = 0;
float frame_length = 0;
float real_frame_length = 0;
float time_scale = 1;
int holds = 0;
long frame_number = 0;
bool in_fixed_step = false;

}  // namespace

double now() {
    return elapsed;
}
double real_now() {
    return real_elapsed;
}
float delta() {
    return in_fixed_step ? kFixedStep : frame_length;
}
float real_delta() {
    return real_frame_length;
}
long frame() {
    return frame_number;
}

float scale() {
    return holds > 0 ? 0 : time_scale;
}
void set_scale(float scale) {
    time_scale = std::max(scale, 0.0f);
}

Hold::Hold() {
    ++holds;
}
Hold::~Hold() {
    --holds;
}

void begin_frame(float real_seconds) {
    ++frame_number;
    // A stall of 0.5 s counts as 0.1 s on both clocks.
    real_frame_length = std::clamp(real_seconds, 0.0f, kLongestFrame);
    frame_length = real_frame_length * scale();
    real_elapsed += real_frame_length;
    elapsed += frame_length;
}

void set_in_fixed_step(bool inside) {
    in_fixed_step = inside;
}

}  // namespace holdover::game_time
