/*
 * Decoder turns a sound file into 16-bit samples, and ReaderAhead keeps one piece decoded in
 * advance. Each read hands over the waiting piece and starts the next on another thread, so
 * whatever else touches the decoder must wait for that thread first.
 */
#include "engine/audio/decoder.h"

#include <sndfile.h>

#include <algorithm>

#include "engine/core/fault.h"

namespace holdover::audio {

Decoder::Decoder(const std::string& path) : file_(nullptr, sf_close) {
    SF_INFO info{};
    file_.reset(sf_open(path.c_str(), SFM_READ, &info));
    if (!file_) fault(path + ": " + sf_strerror(nullptr));
    if (info.channels > 2 || info.frames <= 0 || info.frames == SF_COUNT_MAX)
        fault(path + ": not a complete mono or stereo sound");
    channels_ = info.channels;
    rate_ = info.samplerate;
    frames_ = info.frames;
}

void Decoder::seek(float seconds) {
    // A time past the end lands on the end, where the next read comes back empty.
    sf_seek(file_.get(), std::min(static_cast<std::int64_t>(seconds * rate_), frames_), SEEK_SET);
}

std::vector<std::int16_t> Decoder::read(float seconds) {
    // A lossy file may overshoot full scale, and the library's own conversion would wrap around.
    std::vector<float> exact(static_cast<std::size_t>(seconds * rate_) * channels_);
    // Counts values, not frames: 0.25 s of stereo at 48000 Hz asks for 12000 * 2 = 24000. The
    // count returned trims the vector.
    exact.resize(sf_read_float(file_.get(), exact.data(), std::ssize(exact)));
    std::vector<std::int16_t> samples(exact.size());
    std::ranges::transform(exact, samples.begin(), [](float sample) {
        return static_cast<std::int16_t>(std::clamp(sample, -1.0f, 1.0f) * INT16_MAX);
    });
    return samples;
}

ReaderAhead::ReaderAhead(const std::string& path, float piece_seconds)
    : decoder_(path), piece_seconds_(piece_seconds) {}

ReaderAhead::~ReaderAhead() {
    wait();
}

void ReaderAhead::wait() {
    if (next_.valid()) next_.wait();
}

void ReaderAhead::seek(float seconds) {
    wait();
    // Drops the piece decoded from the old position, which read() would otherwise return first.
    next_ = {};
    decoder_.seek(seconds);
}

std::vector<std::int16_t> ReaderAhead::read() {
    std::vector<std::int16_t> piece = next_.valid() ? next_.get() : decoder_.read(piece_seconds_);
    // Past the end there is nothing to read ahead until the file is sought again.
    if (!piece.empty()) next_ = std::async(std::launch::async, [this] { return decoder_.read(piece_seconds_); });
    return piece;
}

}  // namespace holdover::audio
