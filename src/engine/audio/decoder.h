#pragma once

#include <cstdint>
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

}  // namespace holdover::audio
