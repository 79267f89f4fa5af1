#pragma once

#include "dsp/sound.h"

namespace synth::instrument {

Sound strings(double hz, double seconds);
Sound short_strings(double hz, double seconds);
Sound pad(double hz, double seconds);
Sound horn(double hz, double seconds);
Sound brass(double hz, double seconds);
Sound guitar(double hz, double seconds);
Sound power_chord(double hz, double seconds);
Sound piano(double hz, double seconds);
Sound bell(double hz, double seconds);
Sound marimba(double hz, double seconds);
Sound round_bass(double hz, double seconds);
Sound growl_bass(double hz, double seconds);
// A cymbal roll that peaks as the note ends; it has no pitch.
Sound riser(double hz, double seconds);

Sound kick();
Sound snare();
Sound clap();
Sound rim();
Sound hat();
Sound shaker();
Sound tom();
Sound war_drum();
Sound cymbal();

}  // namespace synth::instrument
