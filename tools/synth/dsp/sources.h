#pragma once

#include "dsp/sound.h"

namespace synth {

// Oscillators. The saw and the square are band-limited; `phase` is in cycles.
Sound sine(double seconds, const Curve& hz);
Sound saw(double seconds, const Curve& hz, double phase = 0.5);
Sound square(double seconds, const Curve& hz);
// Saws spread evenly over a relative `detune` either side of the pitch, at random phases.
Sound ensemble(double seconds, const Curve& hz, int voices, double detune);

Sound white_noise(double seconds);
Sound pink_noise(double seconds);

// One way in which a struck body rings, relative to its lowest frequency and its longest ring.
struct Mode {
    double ratio, level, life;
};
Sound modal(double hz, double seconds, std::initializer_list<Mode> modes);

// A plucked string; `brightness` is the cutoff of the pluck, in hertz.
Sound plucked(double hz, double seconds, double brightness);

// The first three formants of a man's vowel, in hertz.
struct Vowel {
    double first, second, third;
};
namespace vowel {
inline constexpr Vowel ah{800, 1250, 2600}, eh{640, 1780, 2550}, ee{380, 2150, 2800}, oh{560, 900, 2500},
    oo{380, 780, 2350}, uh{620, 1180, 2450}, hum{270, 1050, 2300};
}

// The state of a throat at one moment. `breath` runs from 0 (voiced) to 1 (whispered).
struct Gesture {
    double time, level, hz;
    Vowel vowel;
    double breath = 0.12;
};
// A formant voice moving through gestures; `strain`, from 0 to 1, roughens it into a shout.
Sound voice(std::initializer_list<Gesture> gestures, double strain);

}  // namespace synth
