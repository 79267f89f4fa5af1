#pragma once

#include "dsp/curve.h"

namespace synth {

inline constexpr int sample_rate = 44100;

int to_samples(double seconds);
double to_seconds(int samples);
double from_db(double db);
double to_db(double gain);

// One channel of audio. Processing returns a new sound, so a recipe reads as a chain.
class Sound {
public:
    Sound() = default;
    explicit Sound(double seconds) : samples(to_samples(seconds)) {}

    int size() const { return int(samples.size()); }
    double length() const { return to_seconds(size()); }
    double peak() const;
    double energy() const;

    // Mixes another sound in, growing to hold it.
    void add(const Sound& other, double at = 0, double gain = 1);

    Sound scaled(double gain) const;
    Sound normalised(double peak = 1) const;
    Sound shaped(const Curve& envelope) const;
    Sound lowpass(const Curve& hz, double q = 0.707) const;
    Sound highpass(const Curve& hz, double q = 0.707) const;
    // Passes the centre frequency at unit gain.
    Sound bandpass(const Curve& hz, double q = 1) const;
    // Soft clipping of the normalised sound: a drive of 1 warms it, 5 crushes it.
    Sound saturated(double drive) const;
    // Played at another speed, like a tape.
    Sound sped(double rate) const;
    // Cut or padded to a length, fading out over the last `fade` seconds.
    Sound cut(double seconds, double fade = 0.004) const;

    // A loop of events: whatever rings past the end is added to the start.
    Sound wrapped(double seconds) const;
    // A loop of steady noise: the surplus past the end is cross-faded into the start.
    Sound crossfaded(double seconds) const;

    std::vector<float> samples;
};

struct Layer {
    Sound sound;
    double peak = 1;
    double at = 0;
};

// Every layer is brought to its stated peak first, so the numbers in a recipe are its true balance.
Sound mix(std::initializer_list<Layer> layers);

// Sounds at random moments and levels within `seconds`, each made afresh.
Sound scatter(int count, double seconds, const std::function<Sound()>& make);
// Sounds at a steady interval, each made afresh from its index.
Sound series(int count, double interval, const std::function<Sound(int)>& make);

struct Stereo {
    Sound left, right;

    // `pan` runs from -1 (left) to 1 (right).
    void add(const Sound& sound, double at, double gain, double pan);
    void add(const Stereo& other, double gain = 1);
};

}  // namespace synth
