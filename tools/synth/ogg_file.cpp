/*
 * Writes clips as Ogg Vorbis and reads them back as separate channels. Writing takes two passes:
 * the encoder produces the file, then its pages are patched in place with a fixed stream number
 * and new checksums. Libsndfile deals in interleaved samples, so both directions convert to or
 * from one sound per channel.
 */
#include "ogg_file.h"

#include <sndfile.hh>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <span>
#include <stdexcept>

namespace synth {
namespace {

constexpr int block_frames = 4096;

void encode(const std::filesystem::path& path, const Clip& clip) {
    const int channels = int(clip.channels.size());
    SndfileHandle file(path.string(), SFM_WRITE, SF_FORMAT_OGG | SF_FORMAT_VORBIS, channels, sample_rate);
    if (file.error()) throw std::runtime_error(path.string() + ": " + file.strError());
    // The quality must be set before the first samples are written, or the encoder will not take
    // it up.
    double quality = channels == 1 ? 0.45 : 0.25;
    file.command(SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);

    // In blocks, because the encoder copies what it is given on to the stack.
    const int frames = clip.channels.front().size();
    for (int start = 0; start < frames; start += block_frames) {
        std::vector<float> block;
        for (int i = start; i < std::min(frames, start + block_frames); ++i) {
            // Samples are interleaved frame by frame, so the channels must all be at least as long
            // as the first.
            for (const Sound& channel : clip.channels) block.push_back(channel.samples[i]);
        }
        // This overload of write counts single samples and not frames: a full stereo block is
        // 8192.
        if (file.write(block.data(), std::ssize(block)) != std::ssize(block)) {
            throw std::runtime_error(path.string() + ": " + file.strError());
        }
    }
}

// Ogg's own form of CRC-32: the high bit goes first, the sum starts at 0 and it is not inverted at
// the end. The usual zlib routine would give different sums, and decoders drop pages whose sum is
// wrong.
std::uint32_t page_checksum(std::span<const std::uint8_t> page) {
    constexpr std::uint32_t polynomial = 0x04c11db7;
    std::uint32_t sum = 0;
    for (std::uint32_t byte : page) {
        sum ^= byte << 24;
        for (int bit = 0; bit < 8; ++bit) sum = (sum << 1) ^ (sum >> 31 ? polynomial : 0);
    }
    return sum;
}

// The encoder stamps every page with a random stream number, which would make unchanged sounds differ.
void fix_stream_number(const std::filesystem::path& path) {
    // Byte offsets within an Ogg page header. The table of segment lengths follows it directly.
    constexpr int stream_number_at = 14, checksum_at = 22, segment_count_at = 26, header_size = 27;
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(file), {});
    for (std::span rest(bytes); !rest.empty();) {
        const auto segments = rest.subspan(header_size, rest[segment_count_at]);
        // A page is its header, its table and its segments: two segments of 255 and 10 bytes make
        // 27 + 2 + 265 = 294. The starting value is a size_t, so the sum is not held in a byte.
        const auto page = rest.first(std::accumulate(segments.begin(), segments.end(), header_size + segments.size()));
        const auto store = [&](int at, std::uint32_t value) {
            // Ogg stores numbers with the low byte first.
            for (int i = 0; i < 4; ++i) page[at + i] = std::uint8_t(value >> 8 * i);
        };
        store(stream_number_at, 1);
        // The checksum covers the whole page with its own field zeroed, so the field is cleared
        // after the stream number is set and before the sum is taken.
        store(checksum_at, 0);
        store(checksum_at, page_checksum(page));
        rest = rest.subspan(page.size());
    }
    // Only bytes within pages have changed and the length is the same, so the file can be
    // overwritten from its start.
    file.seekp(0).write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
    if (!file.flush()) throw std::runtime_error(path.string() + ": cannot be rewritten");
}

}  // namespace

void write_ogg(const std::filesystem::path& path, const Clip& clip) {
    std::filesystem::create_directories(path.parent_path());
    // The encoder's handle closes when encode returns, which finishes the file. Patching it any
    // earlier would miss the last pages.
    encode(path, clip);
    fix_stream_number(path);
}

Clip read_ogg(const std::filesystem::path& path) {
    SndfileHandle file(path.string());
    if (file.error()) throw std::runtime_error(path.string() + ": " + file.strError());
    std::vector<float> samples(file.frames() * file.channels());
    // Trims the buffer to the samples actually decoded, in case there are fewer than the header
    // promised.
    samples.resize(file.read(samples.data(), std::ssize(samples)));
    Clip clip{Sound{}};
    clip.channels.resize(file.channels());
    for (std::size_t i = 0; i < samples.size(); ++i) clip.channels[i % file.channels()].samples.push_back(samples[i]);
    return clip;
}

}  // namespace synth
