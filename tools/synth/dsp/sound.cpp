/*
 * Edits and combines sampled audio. Each processing method copies its sound and changes the copy,
 * while `add` changes its target in place, and the mixing functions are built on it. Times in
 * seconds become sample positions through `to_samples`, and envelopes and cutoffs are curves read
 * at each sample's own time. Levels are linear factors, with `from_db` and `to_db` converting at
 * the edges.
 */
#include "dsp/sound.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

enum class Pass { Low, Band, High };

// A trapezoidal state-variable filter, which stays stable however fast its cutoff moves.
Sound filtered(Sound sound, Pass pass, const Curve& hz, double q) {
    // The cutoff is read at every eighth sample, about 0.18 ms apart, starting with the first, so
    // `g` and `scale` are set before they are used.
    constexpr int retune_interval = 8;
    const double damping = 1 / q;
    double band_state = 0, low_state = 0, g = 0, scale = 0;
    for (int i = 0; i < sound.size(); ++i) {
        if (i % retune_interval == 0) {
            // The tangent grows without bound at half the sample rate, so the cutoff is held
            // between about 4.4 Hz and 20.7 kHz.
            g = std::tan(std::numbers::pi * std::clamp(hz(to_seconds(i)) / sample_rate, 1e-4, 0.47));
            scale = 1 / (1 + g * (g + damping));
        }
        // Solves for this sample's high output directly from the two stored states. Band and low
        // follow from it in that order, and the states may only be updated once both are known.
        const double high = (sound.samples[i] - (g + damping) * band_state - low_state) * scale;
        const double band = g * high + band_state;
        const double low = g * band + low_state;
        band_state = g * high + band;
        low_state = g * band + low;
        // The raw band output peaks at `q`, so multiplying by `damping` brings the centre to unit
        // gain. The low and high outputs keep a gain of `q` at the cutoff.
        sound.samples[i] = pass == Pass::Low ? low : pass == Pass::High ? high : band * damping;
    }
    return sound;
}

}  // namespace

int to_samples(double seconds) {
    return int(std::lround(seconds * sample_rate));
}

double to_seconds(int samples) {
    return double(samples) / sample_rate;
}

double from_db(double db) {
    return std::pow(10, db / 20);
}

double to_db(double gain) {
    return 20 * std::log10(gain);
}

double Sound::peak() const {
    float peak = 0;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

double Sound::energy() const {
    double sum = 0;
    for (double sample : samples) sum += sample * sample;
    return sum;
}

void Sound::add(const Sound& other, double at, double gain) {
    const int start = to_samples(at);
    // The sound never shrinks, and any gap before `start` is filled with silence. `at` must not be
    // negative.
    samples.resize(std::max(size(), start + other.size()));
    for (int i = 0; i < other.size(); ++i) samples[start + i] += gain * other.samples[i];
}

Sound Sound::scaled(double gain) const {
    Sound result = *this;
    for (float& sample : result.samples) sample *= gain;
    return result;
}

Sound Sound::normalised(double new_peak) const {
    const double old_peak = peak();
    // Silence has no peak to scale by and is returned as it is.
    return old_peak > 0 ? scaled(new_peak / old_peak) : *this;
}

Sound Sound::shaped(const Curve& envelope) const {
    Sound result = *this;
    for (int i = 0; i < size(); ++i) result.samples[i] *= envelope(to_seconds(i));
    return result;
}

Sound Sound::lowpass(const Curve& hz, double q) const {
    return filtered(*this, Pass::Low, hz, q);
}

Sound Sound::highpass(const Curve& hz, double q) const {
    return filtered(*this, Pass::High, hz, q);
}

Sound Sound::bandpass(const Curve& hz, double q) const {
    return filtered(*this, Pass::Band, hz, q);
}

Sound Sound::saturated(double drive) const {
    // The input's own level is lost here: whatever it was, the result peaks at 1. With a drive of
    // 3, a sample at half the peak becomes tanh(1.5) / tanh(3), about 0.91.
    Sound result = normalised(drive);
    for (float& sample : result.samples) sample = std::tanh(sample) / std::tanh(drive);
    return result;
}

Sound Sound::sped(double rate) const {
    Sound result;
    // Stops short of the last sample because each step also reads the one after it. `rate` must be
    // above 0; a rate of 2 halves the length and raises the pitch an octave.
    for (double position = 0; position < size() - 1; position += rate) {
        const int i = int(position);
        result.samples.push_back(std::lerp(samples[i], samples[i + 1], float(position - i)));
    }
    return result;
}

Sound Sound::cut(double seconds, double fade) const {
    Sound result = *this;
    result.samples.resize(to_samples(seconds));
    return result.shaped({{seconds - fade, 1}, {seconds, 0}});
}

Sound Sound::wrapped(double seconds) const {
    Sound loop(seconds);
    for (int i = 0; i < size(); ++i) loop.samples[i % loop.size()] += samples[i];
    return loop;
}

Sound Sound::crossfaded(double seconds) const {
    // The sound must be at least `seconds` long and at most twice that, or the points of the fade
    // fall out of order. Wrapping lays the fading end over the rising start, where the squares of
    // the two gains add up to 1. For 5 seconds made into 4, the gains 0.25 seconds in are 0.38 and
    // 0.92.
    const double overlap = length() - seconds;
    const Curve fade = {{0, 0}, {overlap, 1}, {seconds, 1}, {length(), 0}};
    return shaped([&](double t) { return std::sin(fade(t) * two_pi / 4); }).wrapped(seconds);
}

Sound mix(std::initializer_list<Layer> layers) {
    Sound sum;
    for (const Layer& layer : layers) sum.add(layer.sound.normalised(layer.peak), layer.at);
    return sum;
}

Sound scatter(int count, double seconds, const std::function<Sound()>& make) {
    Sound sum(seconds);
    for (int i = 0; i < count; ++i) {
        // Place and level are drawn before `make` runs, which may draw too. Another order would
        // change this sound and the random ones after it.
        const double at = between(0, seconds);
        const double peak = from_db(between(-18, 0));
        sum.add(make().normalised(peak), at);
    }
    return sum;
}

Sound series(int count, double interval, const std::function<Sound(int)>& make) {
    Sound sum;
    for (int i = 0; i < count; ++i) sum.add(make(i), i * interval);
    return sum;
}

void Stereo::add(const Sound& sound, double at, double gain, double pan) {
    // Maps the pan to a quarter circle, so the squares of both gains always add up to `gain`
    // squared. The centre gives each side 0.707.
    const double angle = (pan + 1) * two_pi / 8;
    left.add(sound, at, gain * std::cos(angle));
    right.add(sound, at, gain * std::sin(angle));
}

void Stereo::add(const Stereo& other, double gain) {
    left.add(other.left, 0, gain);
    right.add(other.right, 0, gain);
}

}  // namespace synth
