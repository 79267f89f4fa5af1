#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

struct sf_private_tag;

namespace holdover::audio {

// Reads a mono or stereo sound file piece by piece. A file that is neither is a fault.
class Decoder {
public:
    explicit Decoder(const std::string& path);

    int channels() const { return channels_; }
    int rate() const { return rate_; }
    float length() const { return static_cast<float>(frames_) / static_cast<float>(rate_); }

    void seek(float seconds);
    // Interleaved samples; fewer at the end of the file.
    std::vector<std::int16_t> read(float seconds);

private:
    std::unique_ptr<sf_private_tag, int (*)(sf_private_tag*)> file_;
    int channels_ = 0;
    int rate_ = 0;
    std::int64_t frames_ = 0;
};

// Reads a file in pieces of one length, each next piece on a thread of its own while the last one plays: the frame that
// queues a piece does not wait for it to be decoded. The pieces are the ones that reading them in turn would give.
class ReaderAhead {
public:
    ReaderAhead(const std::string& path, float piece_seconds);
    ~ReaderAhead();
    ReaderAhead(const ReaderAhead&) = delete;
    ReaderAhead& operator=(const ReaderAhead&) = delete;

    // Its channels and rate; those never change while a piece is read.
    const Decoder& format() const { return decoder_; }
    void seek(float seconds);
    // The next piece; shorter at the end of the file, and empty past it.
    std::vector<std::int16_t> read();

private:
    void wait();

    Decoder decoder_;
    float piece_seconds_;
    // Only this touches the decoder while it is pending.
    std::future<std::vector<std::int16_t>> next_;
};

}  // namespace holdover::audio
