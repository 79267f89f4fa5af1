#pragma once

#include "dsp/sound.h"
#include "music/score.h"

namespace synth {

// Sounds one note, held for `seconds`; it may ring on for longer.
using Instrument = std::function<Sound(double hz, double seconds)>;

// A part's place in the mix.
struct Fader {
    double db = 0;  // the loudness of its loudest second, against the other parts
    double pan = 0;
    double reverb = 0.3;
    double echo = 0;    // feedback of a dotted-eighth delay
    bool wide = false;  // played twice, once on each side
};

// The sequencer and its mixing desk.
class Song {
public:
    explicit Song(double beats_per_minute);

    void play(const Instrument& instrument, const Score& score, const Fader& fader);
    void play(Sound (*drum)(), const Score& score, const Fader& fader);

    Stereo loop(int bars) const;
    Stereo sting(double seconds) const;

private:
    Sound perform(const Instrument& instrument, const Score& score) const;

    double step_seconds_;
    Stereo mix_;
};

}  // namespace synth
