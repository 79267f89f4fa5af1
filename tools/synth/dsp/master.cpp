#include "dsp/master.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

// Leaves room for the overshoot of the Vorbis codec, which lifts the sharpest peaks by up to 1.3 dB, and for the
// mixer, which sums a shot with the hits and calls around it.
constexpr double ceiling = 0.7;
constexpr double moment = 0.2;

int longest(const Clip& clip) {
    return std::ranges::max(clip.channels, {}, &Sound::size).size();
}

// The filter hears the sound once beforehand if it loops, so that it starts in the state in which it ends.
Sound without_rumble(const Sound& sound, Playback playback) {
    constexpr double lowest_hz = 30;
    if (playback == Playback::Once) return sound.highpass(lowest_hz);
    Sound twice = sound;
    twice.add(sound, sound.length());
    twice = twice.highpass(lowest_hz);
    twice.samples.erase(twice.samples.begin(), twice.samples.begin() + sound.size());
    return twice;
}

void trim_tail(Clip& clip) {
    constexpr double silence_db = -54;
    int end = 0;
    for (const Sound& channel : clip.channels) {
        const double silence = channel.peak() * from_db(silence_db);
        for (int i = end; i < channel.size(); ++i) {
            if (std::abs(channel.samples[i]) > silence) end = i;
        }
    }
    for (Sound& channel : clip.channels) channel = channel.cut(to_seconds(end), to_seconds(end) / 8);
}

// Turns the gain down ahead of each peak and lets it recover afterwards, going round twice to join up a loop.
void limit(Clip& clip, Playback playback) {
    const double attack = 1.0 / to_samples(0.002), release = 1.0 / to_samples(0.04);
    const int size = longest(clip);
    std::vector<double> gain(size, 1);
    for (const Sound& channel : clip.channels) {
        for (int i = 0; i < size; ++i) gain[i] = std::min(gain[i], ceiling / (std::abs(channel.samples[i]) + 1e-9));
    }
    const auto recover = [&](int at, int from, double rate) {
        gain[at % size] = std::min(gain[at % size], std::lerp(gain[from % size], 1.0, rate));
    };
    const int span = playback == Playback::Loop ? 2 * size : size;
    for (int i = 1; i < span; ++i) recover(i, i - 1, release);
    for (int i = span - 1; i > 0; --i) recover(i - 1, i, attack);
    for (Sound& channel : clip.channels) {
        for (int i = 0; i < size; ++i) channel.samples[i] *= gain[i];
    }
}

}  // namespace

double loudness(const Clip& clip, double window) {
    const int width = to_samples(window);
    std::vector<double> power(longest(clip));
    for (const Sound& channel : clip.channels) {
        const Sound body = channel.highpass(70, 0.5), presence = channel.highpass(1700);
        for (int i = 0; i < channel.size(); ++i) {
            power[i] += body.samples[i] * body.samples[i] + 1.5 * presence.samples[i] * presence.samples[i];
        }
    }
    double sum = 0, most = 0;
    for (int i = 0; i < std::ssize(power); ++i) {
        sum += power[i] - (i >= width ? power[i - width] : 0);
        most = std::max(most, sum);
    }
    return to_db(std::sqrt(most / width / clip.channels.size()));
}

Clip master(Clip clip, double db, Playback playback) {
    for (Sound& channel : clip.channels) channel = without_rumble(channel, playback);
    if (playback == Playback::Once) trim_tail(clip);
    const double window = playback == Playback::Loop ? to_seconds(longest(clip)) : moment;
    const double gain = from_db(db - loudness(clip, window));
    for (Sound& channel : clip.channels) channel = channel.scaled(gain);
    limit(clip, playback);
    return clip;
}

}  // namespace synth
