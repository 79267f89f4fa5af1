/*
 * Generates raw sounds: oscillators, noise, struck bodies, plucked strings and a voice. The tonal
 * sources run through `oscillate`, which adds up phase sample by sample so that a moving pitch
 * never makes the wave jump. The richer sources layer these with noise, then shape and filter the
 * sum. Noise, phases and detuning draw on the shared sequence of chance, so reordering the calls
 * changes the sound.
 */
#include "dsp/sources.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

template <typename Wave>
Sound oscillate(double seconds, const Curve& hz, double phase, Wave wave) {
    Sound sound(seconds);
    for (int i = 0; i < sound.size(); ++i) {
        const double step = hz(to_seconds(i)) / sample_rate;
        sound.samples[i] = wave(phase, step);
        phase += step;
        // Keeps only the fraction, so `phase` stays from 0 up to 1, the range that `rounded_ramp`
        // expects.
        phase -= int(phase);
    }
    return sound;
}

// A ramp whose jump is rounded over one sample either side, which removes most of its aliasing.
double rounded_ramp(double phase, double step) {
    // Above 0 only within one step after the jump, as `before` is only within one step ahead of
    // it. Both bend the ramp to meet at 0. With a step of 0.1, phase 0.05 gives -0.9 + 0.25 =
    // -0.65.
    const double after = std::max(0.0, 1 - phase / step);
    const double before = std::max(0.0, 1 - (1 - phase) / step);
    return 2 * phase - 1 + after * after - before * before;
}

}  // namespace

Sound sine(double seconds, const Curve& hz) {
    return oscillate(seconds, hz, 0, [](double phase, double) { return std::sin(two_pi * phase); });
}

Sound saw(double seconds, const Curve& hz, double phase) {
    return oscillate(seconds, hz, phase, rounded_ramp);
}

Sound square(double seconds, const Curve& hz) {
    // Two ramps half a cycle apart differ by a constant, which is 1 in the first half of the cycle
    // and -1 in the second.
    Sound sound = saw(seconds, hz, 0.5);
    sound.add(saw(seconds, hz, 0), 0, -1);
    return sound;
}

Sound ensemble(double seconds, const Curve& hz, int voices, double detune) {
    Sound sum;
    for (int i = 0; i < voices; ++i) {
        // Each voice lands at random inside its own slot, so no two coincide. With 4 voices the
        // first lies between -0.9 and -0.6 of `detune`. Dividing by the root of `voices` keeps the
        // power about the same for any number.
        const double offset = detune * (2 * (i + between(0.2, 0.8)) / voices - 1);
        sum.add(saw(seconds, hz * (1 + offset), between(0, 1)), 0, 1 / std::sqrt(voices));
    }
    return sum;
}

Sound white_noise(double seconds) {
    Sound sound(seconds);
    for (float& sample : sound.samples) sample = between(-1, 1);
    return sound;
}

// Three staggered one-pole filters approximate a slope of 3 dB an octave.
Sound pink_noise(double seconds) {
    Sound sound = white_noise(seconds);
    double low = 0, middle = 0, high = 0;
    for (float& sample : sound.samples) {
        low = 0.9977 * low + 0.099 * sample;
        middle = 0.963 * middle + 0.297 * sample;
        high = 0.57 * high + 1.053 * sample;
        sample = (low + middle + high + 0.185 * sample) / 4;
    }
    return sound;
}

Sound modal(double hz, double seconds, std::initializer_list<Mode> modes) {
    constexpr double highest_hz = 16000;
    Sound sum(seconds);
    for (const Mode& mode : modes) {
        if (hz * mode.ratio > highest_hz) continue;
        // The envelope has fallen by 60 dB just where the sine ends, so a short mode stops without
        // a click.
        const double life = seconds * mode.life;
        sum.add(sine(life, hz * mode.ratio).shaped(decay(life)), 0, mode.level);
    }
    return sum;
}

// Noise circulates in a delay one period long and loses a little treble on every pass.
Sound plucked(double hz, double seconds, double brightness) {
    const int period = int(sample_rate / hz);
    // The string goes round `hz` times a second, so the 60 dB are shared among `seconds` * `hz`
    // passes: 0.3 dB each for 2 seconds at 100 Hz.
    const double kept = from_db(-60 / (seconds * hz));
    const Sound pluck = white_noise(0.05).lowpass(brightness).highpass(hz);
    Sound sound(seconds);
    // Takes the end of the burst, where the filters have settled. The burst holds 2205 samples, so
    // `hz` must be at least 20, and the sound must be at least one period long.
    std::copy_n(pluck.samples.end() - period, period, sound.samples.begin());
    for (int i = period; i < sound.size(); ++i) {
        const float earlier = i > period ? sound.samples[i - period - 1] : 0;
        sound.samples[i] = kept * (sound.samples[i - period] + earlier) / 2;
    }
    // Averaging two neighbours delays each pass by half a sample, and the period was rounded down.
    // At 440 Hz it is 100 samples, which sounds at 438.8 Hz, so the result is sped up by 1.0027.
    const double natural_hz = sample_rate / (period + 0.5);
    return sound.sped(hz / natural_hz).highpass(hz / 2).lowpass(2 * brightness).normalised();
}

// Gestures must be in order of time, with at least one, and the last sets the length. Saturation
// comes last and normalises, so their levels only matter relative to each other.
Sound voice(std::initializer_list<Gesture> gestures, double strain) {
    const auto follow = [&](auto value) {
        std::vector<Curve::Point> points;
        for (const Gesture& gesture : gestures) points.push_back({gesture.time, value(gesture)});
        return Curve(points);
    };
    const double seconds = std::prev(gestures.end())->time;
    const double jitter = 0.008 + 0.02 * strain;
    const Curve pitch = follow([](auto g) { return g.hz; }) * wander(0.975, 1.025, 13);
    // The undertone and the saw share this one curve, which keeps them exactly an octave apart
    // through every jitter.
    const Curve unsteady_pitch = pitch * wander(1 - jitter, 1 + jitter, 170);

    // A strained throat closes unevenly, which adds an undertone an octave below.
    const Sound undertone = sine(seconds, unsteady_pitch * 0.5);
    Sound throat = saw(seconds, unsteady_pitch).shaped(wander(0.9 - 0.5 * strain, 1, 90));
    for (int i = 0; i < throat.size(); ++i) throat.samples[i] *= 1 + 0.3 * strain * undertone.samples[i];
    // The voiced part is turned down before the noise joins it, so breath fades one into the
    // other.
    throat = throat.shaped(follow([](auto g) { return 1 - g.breath; }));
    throat.add(pink_noise(seconds).shaped(follow([](auto g) { return 2.2 * g.breath; })));

    // Effort snaps the vocal folds shut, which is what makes a shout bright.
    throat.add(throat.highpass(1800, 0.5), 0, 2 + 4 * strain);

    // Resonant low-passes in series, like the sections of a vocal tract.
    return throat.highpass(260)
        .lowpass(follow([](auto g) { return g.vowel.first; }), 5)
        .lowpass(follow([](auto g) { return g.vowel.second; }), 8)
        .lowpass(follow([](auto g) { return g.vowel.third; }), 12)
        .lowpass(3400, 11)
        .lowpass(4300, 8)
        .shaped(follow([](auto g) { return g.level; }))
        .saturated(1 + 2 * strain);
}

}  // namespace synth
