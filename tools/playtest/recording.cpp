#include "playtest/recording.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "engine/audio/output.h"
#include "engine/runtime.h"
#include "playtest/bot.h"
#include "playtest/driver.h"

namespace holdover {
namespace {

template <class Number>
void put(std::ofstream& out, Number value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

std::vector<float> record(Driver& driver, float seconds) {
    audio::open_loopback();
    std::vector<float> samples;
    driver.run_frames_with([&] {
        runtime::run_frame(Driver::kFrameSeconds, false);
        const auto piece = audio::mix(static_cast<int>(audio::kLoopbackRate * Driver::kFrameSeconds));
        samples.insert(samples.end(), piece.begin(), piece.end());
    });
    try {
        Bot(driver).play(seconds);
    } catch (...) {
        driver.run_frames_with({});
        audio::close_output();
        throw;
    }
    driver.run_frames_with({});
    audio::close_output();
    return samples;
}

void save_wav(const std::string& file, const std::vector<float>& samples, int rate) {
    constexpr std::uint16_t kFloat = 3, kChannels = 2, kBits = 32;
    const auto bytes = static_cast<std::uint32_t>(samples.size() * sizeof(float));
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    put(out, std::uint32_t{36 + bytes});
    out.write("WAVEfmt ", 8);
    put(out, std::uint32_t{16});
    put(out, kFloat);
    put(out, kChannels);
    put(out, static_cast<std::uint32_t>(rate));
    put(out, static_cast<std::uint32_t>(rate * kChannels * kBits / 8));
    put(out, static_cast<std::uint16_t>(kChannels * kBits / 8));
    put(out, kBits);
    out.write("data", 4);
    put(out, bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
    if (!out) throw std::runtime_error("cannot write " + file);
}

}  // namespace holdover
