/*
 * Captures the game's sound by replacing the driver's frame runner: each frame runs, its share of
 * sound is mixed, and the samples and newly started clips are added to the tape. The number of
 * samples so far serves as the clock for the cues. The rest plays the bot under such a tape and
 * writes the results to disk.
 */
#include "playtest/recording.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "engine/audio/output.h"
#include "engine/runtime.h"
#include "playtest/bot.h"
#include "playtest/driver.h"

namespace holdover {
namespace {

// Cues name a clip by its path inside this folder.
constexpr std::string_view kSoundFolder = "sounds/";

// Writes the value's bytes as they lie in memory, so its type sets the field's width, and the byte
// order is the machine's; WAV expects little-endian.
template <class Number>
void put(std::ofstream& out, Number value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

Tape::Tape(Driver& driver) : driver_(driver) {
    audio::open_loopback();
    driver_.run_frames_with([this] {
        runtime::run_frame(Driver::kFrameSeconds, false);
        const auto piece = audio::mix(audio::kLoopbackRate / Driver::kFramesPerSecond);
        // Has to come before the samples are appended, so that a cue is timed at the start of the
        // piece in which its clip is first heard.
        note_new_clips();
        samples_.insert(samples_.end(), piece.begin(), piece.end());
    });
}

void Tape::note_new_clips() {
    // Two samples make one moment: at a rate of 48000, 96000 samples are 1 second.
    const double now = static_cast<double>(samples_.size() / 2) / audio::kLoopbackRate;
    for (audio::Playing& playing : audio::playing()) {
        // A clip stays in the playing list over many frames; its serial lets only the first
        // sighting make a cue.
        if (!heard_.insert(playing.serial).second) continue;
        // "assets/sounds/ui/click" becomes "ui/click". A path without the folder is kept whole.
        const std::size_t folder = playing.clip.rfind(kSoundFolder);
        if (folder != std::string::npos) playing.clip.erase(0, folder + kSoundFolder.size());
        cues_.push_back({now, std::move(playing.clip), playing.gain});
    }
}

// The runner captures `this`, so it must be gone before the tape is.
Tape::~Tape() {
    driver_.run_frames_with({});
    audio::close_output();
}

// The result is copied out before the tape is destroyed. If the bot throws, the tape's destructor
// still restores the driver's runner.
Recording record(Driver& driver, float seconds) {
    const Tape tape(driver);
    Bot(driver).play(seconds);
    return {tape.samples(), tape.cues()};
}

float peak_of(const std::vector<float>& samples) {
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return std::min(peak, 1.0f);
}

void save_wav(const std::string& file, const std::vector<float>& samples, int rate) {
    constexpr std::uint16_t kFloat = 3, kChannels = 2, kBits = 32;
    const auto bytes = static_cast<std::uint32_t>(samples.size() * sizeof(float));
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The size of all that follows this field: 4 for "WAVE", 8 + 16 for the format chunk, 8 for
    // the data chunk's header, then the samples.
    put(out, std::uint32_t{36 + bytes});
    out.write("WAVEfmt ", 8);
    put(out, std::uint32_t{16});
    put(out, kFloat);
    put(out, kChannels);
    put(out, static_cast<std::uint32_t>(rate));
    // Bytes per second: a rate of 48000 gives 48000 * 2 * 32 / 8 = 384000. The next field is the 8
    // bytes of one left and right pair.
    put(out, static_cast<std::uint32_t>(rate * kChannels * kBits / 8));
    put(out, static_cast<std::uint16_t>(kChannels * kBits / 8));
    put(out, kBits);
    out.write("data", 4);
    put(out, bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
    // A stream stays failed after an error, so this one check also covers a file that could not be
    // opened.
    if (!out) throw std::runtime_error("cannot write " + file);
}

void save_cues(const std::string& file, const std::vector<Tape::Cue>& cues) {
    std::ofstream out(file);
    out.setf(std::ios::fixed);
    out.precision(3);
    for (const Tape::Cue& cue : cues) out << cue.seconds << '\t' << cue.clip << '\t' << cue.gain << '\n';
    if (!out) throw std::runtime_error("cannot write " + file);
}

}  // namespace holdover
