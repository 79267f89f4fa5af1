#pragma once

#include "dsp/sources.h"
#include "dsp/space.h"

// The small physical noises that recipes of every family are built from. Each peaks at 1.
namespace synth {

// A dying burst of noise around a frequency.
Sound burst(double hz, double seconds, double q = 1);
// The weight of a blow: a low tone that drops on to its pitch.
Sound thump(double hz, double seconds);
// Struck steel, struck wood and a tuned bell.
Sound clang(double hz, double seconds);
Sound knock(double hz, double seconds);
Sound chime(double hz, double seconds);
// A small mechanism snapping home, and a heavy one.
Sound latch(double hz);
Sound clack(double hz);
// Metal sliding along metal.
Sound scrape(double from_hz, double to_hz, double seconds);
// A hinge or a girder under load; `hz` is the rate at which it sticks and slips.
Sound creak(const Curve& hz, double seconds);
// Something passing through the air, closest at `peak`.
Sound whoosh(double hz, double peak, double seconds);
Sound cloth(double seconds);
// Loose kit jingling on a belt.
Sound rattle(double seconds);
// Grit and fragments, thinning out.
Sound debris(double hz, int pieces, double seconds);
// The long, uneven roll that follows a bang out of doors.
Sound rumble(double hz, double seconds);
Sound blow(double weight);
Sound footstep();
Sound body_fall();
Sound grunt(double hz, double seconds);
// A piezo sounder in a plastic case.
Sound bleep(double hz, double seconds);

}  // namespace synth
