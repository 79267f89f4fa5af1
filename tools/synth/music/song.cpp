/*
 * Plays scores through instruments and gathers the parts in one stereo mix. Each part is performed
 * note by note, echoed, panned, given reverberation and only then set to its level and added. Play
 * the parts first, then take the mix as a loop or a sting; neither changes it.
 */
#include "music/song.h"

#include <cmath>

#include "dsp/master.h"
#include "dsp/space.h"

namespace synth {

// At 120 beats a minute a step lasts 60 / 120 / 4 = 0.125 s.
Song::Song(double beats_per_minute) : step_seconds_(60 / beats_per_minute / 4) {}

Sound Song::perform(const Instrument& instrument, const Score& score) const {
    Sound take;
    for (const Note& note : score.notes) {
        const Sound sound = instrument(440 * std::exp2((note.key - 69) / 12.0), note.steps * step_seconds_);
        const double late = between(0, 0.003);
        // Notes are normalised first, so that the force alone sets their balance, whatever level
        // the instrument produces.
        take.add(sound.normalised(), note.step * step_seconds_ + late, note.force * between(0.9, 1));
    }
    return take;
}

void Song::play(const Instrument& instrument, const Score& score, const Fader& fader) {
    Stereo part;
    for (double pan : fader.wide ? std::vector{-0.75, 0.75} : std::vector{fader.pan}) {
        // A wide part is performed afresh for each side; the differing lateness and force make it
        // sound like two players.
        part.add(echo(perform(instrument, score), 3 * step_seconds_, fader.echo, 2800), 0, 1, pan);
    }
    part = reverb(part, hall, fader.reverb);
    // Loudness is measured after the effects, so a part at -20 with its fader at -3 is raised by
    // 17 dB.
    mix_.add(part, from_db(fader.db - loudness(part, 1)));
}

void Song::play(Sound (*drum)(), const Score& score, const Fader& fader) {
    play([drum](double, double) { return drum(); }, score, fader);
}

Stereo Song::loop(int bars) const {
    const double seconds = bars * steps_per_bar * step_seconds_;
    // Wrapping brings whatever rings on past the last bar back to the start, where a repeat would
    // have it.
    return {mix_.left.wrapped(seconds), mix_.right.wrapped(seconds)};
}

Stereo Song::sting(double seconds) const {
    return {mix_.left.cut(seconds, seconds / 4), mix_.right.cut(seconds, seconds / 4)};
}

}  // namespace synth
