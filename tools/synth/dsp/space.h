#pragma once

#include "dsp/sound.h"

namespace synth {

struct Space {
    double seconds;     // until the reverberation has fallen by 60 dB
    double size;        // scales the gaps between reflections
    double brightness;  // hertz above which reflections die sooner
};

inline constexpr Space small_room{0.35, 0.35, 6000}, yard{1.1, 1, 4000}, hall{2.4, 1.2, 5000}, valley{3.0, 2.2, 2400};

// The sound with reverberation added; `wet` is the level of the reverberation against the sound's own.
Sound reverb(const Sound& sound, const Space& space, double wet);
Stereo reverb(const Stereo& sound, const Space& space, double wet);

// The sound and its repeats, each `feedback` times as loud as the one before, and duller.
Sound echo(const Sound& sound, double delay, double feedback, double brightness);

}  // namespace synth
