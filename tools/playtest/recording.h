#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace holdover {

class Driver;

// Mixes the sound of every frame that the driver runs while it lives, whichever command runs them: pairs of left and
// right samples at the loopback output's rate. One at a time, and not beside `record`, `listen` or `profile`.
class Tape {
public:
    // A clip that began to be heard.
    struct Cue {
        double seconds;
        std::string clip;
        float gain;
    };

    explicit Tape(Driver& driver);
    ~Tape();
    Tape(const Tape&) = delete;
    Tape& operator=(const Tape&) = delete;

    const std::vector<float>& samples() const { return samples_; }
    const std::vector<Cue>& cues() const { return cues_; }

private:
    // A cue for each clip that has begun to play since the last frame, at the end of the samples so far.
    void note_new_clips();

    Driver& driver_;
    std::vector<float> samples_;
    std::vector<Cue> cues_;
    std::set<std::uint64_t> heard_;
};

// The sound of the bot playing for that long, or until the level's scene is left.
struct Recording {
    std::vector<float> samples;
    std::vector<Tape::Cue> cues;
};
Recording record(Driver& driver, float seconds);

// The loudest of the samples, 0 to 1.
float peak_of(const std::vector<float>& samples);

// As a 32-bit float WAV file of two channels.
void save_wav(const std::string& file, const std::vector<float>& samples, int rate);
// A line for each cue: seconds, clip and gain, between tabs.
void save_cues(const std::string& file, const std::vector<Tape::Cue>& cues);

}  // namespace holdover
