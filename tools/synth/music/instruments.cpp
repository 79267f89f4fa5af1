/*
 * Builds instruments by layering oscillators, noise and struck tones, then filtering and shaping
 * them. The pitched ones take a frequency and a held length in seconds. Those that sustain pass a
 * lambda to held, which decides how long a sound to ask for and lays the attack and release over
 * the result. The drums take no arguments and fix their own pitch and length, sharing skin and
 * bronze as raw material. Small random choices, such as the speed of a vibrato, are made while a
 * note is being built, so repeated notes differ slightly.
 */
#include "music/instruments.h"

#include <algorithm>

#include "recipes/foley.h"

namespace synth::instrument {
namespace {

// A tone that is given just the time it needs to be held and released.
Sound held(double attack, double seconds, double release, const std::function<Sound(double)>& tone) {
    // A string note held for 0.5 s with a release of 1.0 s asks its lambda for 1.5 s. The lambda
    // must use that longer time for its oscillators, or there would be nothing left to release.
    return tone(seconds + release).shaped(sustain(attack, seconds, release));
}

// Vibrato that creeps in as a note is held.
Curve vibrato(double depth) {
    // The result multiplies a frequency. Only the distance of the swing from 1 is scaled, so at
    // 0.3 s half the depth is heard and from 0.6 s all of it. The wobble is made once in the
    // capture, which keeps its speed constant through the note.
    return
        [=, swing = wobble(depth, between(4.8, 5.5))](double t) { return 1 + (swing(t) - 1) * std::min(1.0, t / 0.6); };
}

// The clangorous cluster of square waves at the heart of a cymbal.
Sound bronze(double seconds) {
    // The noise fills the gaps between the squares. Each square is detuned by up to 2% on its own,
    // so no two strokes ring quite alike.
    Sound cluster = white_noise(seconds).scaled(1.4);
    for (double hz : {317, 463, 587, 811, 1097, 1423}) cluster.add(square(seconds, hz * between(0.98, 1.02)));
    return cluster;
}

// The pitch drops quickly on to the note, from 187 Hz to 110 Hz for the tom, which gives the
// stroke its punch. The overtones are not whole multiples of it, as on a real drumhead. The layers
// are saturated together so that they fuse into one stroke.
Sound skin(double hz, double seconds) {
    const Sound overtones = modal(hz, seconds, {{1.59, 1, 0.6}, {2.14, 0.8, 0.5}, {2.65, 0.6, 0.35}, {3.5, 0.4, 0.25}});
    return mix({{sine(seconds, glide(1.7 * hz, hz, 0.03)).shaped(decay(seconds))},
                {overtones, 0.7},
                {burst(6 * hz, seconds / 4, 0.8), 0.6},
                {burst(2500, 0.02), 0.25}})
        .saturated(1.8);
}

}  // namespace

// The cutoff follows the pitch so that high notes keep their overtones: 2600 Hz for a note at 440
// Hz.
Sound strings(double hz, double seconds) {
    return held(0.22, seconds, 1.0, [=](double s) {
        return ensemble(s, hz * vibrato(0.003), 5, 0.007).lowpass(1500 + 2.5 * hz, 0.6).highpass(140);
    });
}

// Only 0.6 of the length is held, to detach the notes: one of 0.5 s holds for 0.3 s and has died
// away by 0.52 s.
Sound short_strings(double hz, double seconds) {
    return held(0.008, 0.6 * seconds, 0.22,
                [=](double s) { return ensemble(s, hz, 4, 0.007).lowpass(glide(4800, 1100, 0.08)).highpass(110); });
}

// The filter opens over 0.6 of the hold and closes until the end of the release. For a 2 s note it
// reaches 1200 Hz at 1.2 s and 400 Hz at 4.6 s, hence the use of both `seconds` and `s`.
Sound pad(double hz, double seconds) {
    return held(0.8, seconds, 2.6, [=](double s) {
        return ensemble(s, hz, 4, 0.006).lowpass({{0, 450}, {0.6 * seconds, 1200}, {s, 400}}, 1.1).highpass(130);
    });
}

// The saw and the ensemble share one pitch curve, so they scoop up to the note and waver together.
// The filter's times are in seconds from the attack, so a short note ends before the later, darker
// points.
Sound horn(double hz, double seconds) {
    return held(0.05, 0.95 * seconds, 0.35, [=](double s) {
        const Curve pitch = glide(0.98 * hz, hz, 0.03) * vibrato(0.004);
        const Sound section = mix({{saw(s, pitch)}, {ensemble(s, pitch, 3, 0.004), 0.8}});
        return section.lowpass({{0, hz}, {0.09, 4.2 * hz}, {0.4, 3.2 * hz}, {2.5, 2.4 * hz}}, 0.9);
    });
}

// Unlike the horn's, these cutoffs ignore the pitch: low and high notes alike flare to 4600 Hz at
// 45 ms.
Sound brass(double hz, double seconds) {
    return held(0.015, 0.88 * seconds, 0.25, [=](double s) {
        const Curve pitch = glide(0.97 * hz, hz, 0.018) * vibrato(0.005);
        const Sound section = mix({{saw(s, pitch)}, {ensemble(s, pitch, 4, 0.007)}});
        return section.lowpass({{0, 600}, {0.045, 4600}, {0.3, 2600}, {2, 1500}}, 1.1).saturated(1.3);
    });
}

// The string has its own fixed decay, so the lambda ignores the time it is offered and held only
// damps the note, 0.3 s late.
Sound guitar(double hz, double seconds) {
    return held(0.001, seconds + 0.3, 0.6, [=](double) { return plucked(hz, 2.6, 1900); });
}

// The second ensemble is a fifth above the first. They are mixed before the saturation so that
// they distort as one signal, and the filters after it tame the harmonics it adds.
Sound power_chord(double hz, double seconds) {
    return held(0.003, 0.8 * seconds, 0.09, [=](double s) {
        const Sound strum = mix({{ensemble(s, hz, 2, 0.003)}, {ensemble(s, 1.5 * hz, 2, 0.003), 0.8}});
        const Curve palm = glide(3000, 500, 0.4 * seconds);
        return strum.lowpass(palm).saturated(7).highpass(130).lowpass(3400, 1.1).lowpass(5000);
    });
}

// An electric piano: a tine's ping over a mellow body.
Sound piano(double hz, double seconds) {
    return held(0.002, seconds, 0.7, [=](double) {
        // The upper partials are slightly sharp of whole multiples, which keeps the tine from
        // sounding like an organ. The ringing is made at a fixed length, and held cuts it to the
        // note.
        const Sound tine =
            modal(hz, 5, {{1, 1, 1}, {2.001, 0.45, 0.6}, {3.003, 0.2, 0.35}, {4.006, 0.12, 0.2}, {7.02, 0.08, 0.05}});
        return tine.shaped(wobble(0.1, 4.2)).saturated(0.9);
    });
}

Sound bell(double hz, double seconds) {
    return chime(hz, 1.4 + seconds);
}

// A bar rings for its own time, so the note's length is ignored. The partial at 4 times the pitch
// is two octaves up.
Sound marimba(double hz, double) {
    return mix({{modal(hz, 0.6, {{1, 1, 1}, {4, 0.4, 0.3}, {9.9, 0.12, 0.1}})}, {burst(1800, 0.012), 0.15}});
}

Sound round_bass(double hz, double seconds) {
    return held(0.008, 0.88 * seconds, 0.16, [=](double s) {
        return mix({{sine(s, hz), 0.7}, {saw(s, hz).lowpass(glide(1100, 330, 0.12))}}).shaped(glide(1, 0.6, 0.4));
    });
}

// Saturating after the mix lets the sine and the filtered saw growl against each other; separately
// they would stay clean.
Sound growl_bass(double hz, double seconds) {
    return held(0.003, 0.8 * seconds, 0.07, [=](double s) {
        return mix({{sine(s, hz), 0.6}, {saw(s, hz).lowpass(glide(2400, 320, 0.05), 2)}}).saturated(2);
    });
}

Sound riser(double, double seconds) {
    return held(0.1, seconds, 0.5, [=](double s) {
        // The level climbs in decibels: -30 at the start, -15 halfway and 0 when the note ends.
        // The minimum holds it at 0 through the release, where `t` exceeds `seconds`.
        const Curve growth = [=](double t) { return from_db(30 * std::min(0.0, t / seconds - 1)); };
        return white_noise(s).bandpass({{0, 900}, {seconds, 5500}}, 1.2).lowpass(9000).shaped(growth);
    });
}

Sound kick() {
    return mix({{thump(55, 0.34)}, {burst(2600, 0.018), 0.3}, {burst(260, 0.06), 0.3}}).saturated(1.4);
}

Sound snare() {
    const Sound wires = white_noise(0.3).highpass(1100).lowpass(7500).shaped(decay(0.3));
    return mix({{skin(185, 0.16), 0.7}, {wires}}).saturated(1.7);
}

Sound clap() {
    // Four bursts 9 ms apart blur into one clap; the last is long and serves as its tail.
    return series(4, 0.009, [](int i) { return burst(1400, i == 3 ? 0.2 : 0.03, 1.3); });
}

Sound rim() {
    return knock(470, 0.07);
}

Sound hat() {
    // The same high-pass is applied twice for a steeper slope, which keeps the low squares out of
    // the hat.
    return bronze(0.08).highpass(6500).highpass(6500).lowpass(12000).shaped(decay(0.08));
}

Sound shaker() {
    return white_noise(0.11).bandpass(6200, 1.6).shaped(decay(0.11, 0.014));
}

// The big drums are tuned to A and D, so that they do not fight the bass.
Sound tom() {
    return skin(110, 0.42);
}

Sound war_drum() {
    return skin(73.4, 1.0);
}

Sound cymbal() {
    return bronze(3).highpass(3000).lowpass(glide(12000, 5000, 0.7)).shaped(decay(3, 0.003));
}

}  // namespace synth::instrument
