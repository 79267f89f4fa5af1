/*
 * Adds rooms and echoes to finished sounds. For a reverb, the input is padded, stripped of bass
 * and smeared by `diffused`, then circulates in eight delay lines that are damped and mixed into
 * each other at each sample. The lines are read before they are written, and alternate ones feed
 * the left and right sides. The dry sound stays at full level, with the reflections added on top.
 */
#include "dsp/space.h"

#include <array>
#include <cmath>

namespace synth {
namespace {

// Must be a power of two, because `cross_feed` pairs the lines by the bits of their index.
constexpr int line_count = 8;
constexpr std::array<double, line_count> line_seconds = {0.0297, 0.0371, 0.0411, 0.0437,
                                                         0.0533, 0.0617, 0.0719, 0.0833};

// A ring buffer whose position marks both the oldest sample and the slot to be overwritten next,
// so `oldest` must be read before `push`. It must hold at least one sample.
class DelayLine {
public:
    explicit DelayLine(double seconds) : samples_(to_samples(seconds)) {}

    double oldest() const { return samples_[position_]; }
    void push(double sample) {
        samples_[position_] = sample;
        if (++position_ == samples_.size()) position_ = 0;
    }

private:
    std::vector<double> samples_;
    std::size_t position_ = 0;
};

// All-pass filters smear each click into a cloud, so that the tail does not flutter.
Sound diffused(Sound sound, double size) {
    constexpr double feedback = 0.65;
    for (double seconds : {0.0047, 0.0036, 0.0127, 0.0093}) {
        DelayLine line(seconds * size);
        for (float& sample : sound.samples) {
            const double stored = sample + feedback * line.oldest();
            sample = line.oldest() - feedback * stored;
            line.push(stored);
        }
    }
    return sound;
}

// A Hadamard matrix: every line feeds every other without gaining or losing energy.
void cross_feed(std::array<double, line_count>& values) {
    // Rounds with spans of 1, 2 and 4 let each value reach all eight lines. A lone 1 ends up as
    // 0.354 everywhere, with the squares still adding up to 1.
    for (int span = 1; span < line_count; span *= 2) {
        for (int i = 0; i < line_count; ++i) {
            if (i & span) continue;
            const double a = values[i], b = values[i + span];
            values[i] = (a + b) / std::numbers::sqrt2;
            values[i + span] = (a - b) / std::numbers::sqrt2;
        }
    }
}

// The reverberation alone, from a feedback delay network, with the energy of the sound above its bass.
Stereo reflections(const Sound& dry, const Space& space) {
    // The padding gives the tail room to ring: 1 second in a space of 2 seconds makes 3.
    const Sound input = diffused(dry.cut(dry.length() + space.seconds).highpass(160), space.size);
    const double smoothing = 1 - std::exp(-two_pi * space.brightness / sample_rate);
    std::vector<DelayLine> lines;
    std::array<double, line_count> kept, damped{};
    for (int n = 0; n < line_count; ++n) {
        lines.emplace_back(line_seconds[n] * space.size);
        // A longer line is passed less often, so it loses more on each pass and all lines fall by
        // 60 dB in `space.seconds`. For 2 seconds at size 1, the first loses 0.89 dB a pass.
        kept[n] = from_db(-60 * line_seconds[n] * space.size / space.seconds);
    }

    Stereo wet{Sound(input.length()), Sound(input.length())};
    for (int i = 0; i < input.size(); ++i) {
        for (int n = 0; n < line_count; ++n) {
            damped[n] += smoothing * (lines[n].oldest() * kept[n] - damped[n]);
            (n % 2 ? wet.right : wet.left).samples[i] += n & 2 ? -damped[n] : damped[n];
        }
        // A copy, since `damped` is also the memory of the low-pass filters and must reach the
        // next sample unmixed.
        auto fed = damped;
        cross_feed(fed);
        for (int n = 0; n < line_count; ++n) lines[n].push(fed[n] + input.samples[i]);
    }
    // Each side is brought to the energy of the input, so the wet level does not depend on the
    // size or length of the space.
    for (Sound* side : {&wet.left, &wet.right}) *side = side->scaled(std::sqrt(input.energy() / side->energy()));
    return wet;
}

}  // namespace

Sound reverb(const Sound& sound, const Space& space, double wet) {
    Sound result = sound;
    result.add(reflections(sound, space).left, 0, wet);
    return result;
}

Stereo reverb(const Stereo& sound, const Space& space, double wet) {
    Sound middle = sound.left;
    middle.add(sound.right);
    Stereo result = sound;
    // The middle is a sum of two channels, so halving restores the level when both are alike.
    result.add(reflections(middle, space), wet / 2);
    return result;
}

Sound echo(const Sound& sound, double delay, double feedback, double brightness) {
    constexpr double faintest = 0.01;
    Sound result = sound, repeat = sound;
    double at = delay;
    // `feedback` must be below 1 for the loop to end. At 0.5 there are six repeats, the last at
    // 0.016, and each is filtered once more than the one before.
    for (double gain = feedback; gain > faintest; gain *= feedback, at += delay) {
        repeat = repeat.lowpass(brightness);
        result.add(repeat, at, gain);
    }
    return result;
}

}  // namespace synth
