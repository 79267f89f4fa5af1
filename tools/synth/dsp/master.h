#pragma once

#include "dsp/sound.h"

namespace synth {

// A finished sound: one channel or two, of equal length once mastered.
struct Clip {
    Clip(Sound mono) : channels{std::move(mono)} {}
    Clip(Stereo stereo) : channels{std::move(stereo.left), std::move(stereo.right)} {}

    std::vector<Sound> channels;
};

enum class Playback { Once, Loop };

// The level of the loudest `window` seconds, in dB below full scale, weighted roughly as the ear is.
double loudness(const Clip& clip, double window);

// Brings a clip to a loudness and limits its peaks. A loop is measured over its whole length and keeps its seam;
// any other clip is measured at its loudest moment and loses its silent tail.
Clip master(Clip clip, double db, Playback playback);

}  // namespace synth
