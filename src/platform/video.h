#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace holdover {

class VideoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The pictures of an MP4 file, decoded in order; a sound track is ignored. Whatever goes wrong throws a VideoError.
class Video {
public:
    // Rows of RGBA from the top.
    struct Picture {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
    };

    explicit Video(const std::string& path);
    ~Video();

    // Moves on to the picture that is due `seconds` after the first. Null if that is still the one last returned.
    const Picture* advance_to(double seconds);
    // The last picture has had its time.
    bool finished() const { return finished_; }

private:
    struct Decoder;

    std::unique_ptr<Decoder> decoder_;
    Picture picture_;
    bool finished_ = false;
};

}  // namespace holdover
