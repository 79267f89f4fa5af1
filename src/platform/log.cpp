#include "platform/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>

namespace holdover::log {
namespace {

constexpr std::size_t kFileBytes = 512 << 10;
constexpr std::size_t kOlderFiles = 1;
constexpr std::size_t kLongestLine = 4 << 10;

// Indexed by Level.
constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err,
                                                 spdlog::level::critical};

struct Output {
    std::mutex mutex;
    std::unique_ptr<spdlog::logger> file;
};

// Never destroyed, so that the destructors of other statics may still write.
Output& output() {
    static Output& instance = *new Output;
    return instance;
}

// The length of the UTF-8 sequence that starts `text`, or 0 if it is not one: overlong forms, surrogates and code
// points past U+10FFFF are not.
std::size_t sequence_at(std::string_view text) {
    const auto byte = [&](std::size_t i) { return i < text.size() ? std::uint8_t(text[i]) : 0; };
    const std::uint8_t lead = byte(0);
    const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
    if (length == 1 || lead > 0xf4 || lead < 0xc2) return lead < 0x80 ? 1 : 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xc0) != 0x80) return 0;
    const std::uint8_t second = byte(1);
    if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second >= 0xa0) || (lead == 0xf0 && second < 0x90) ||
        (lead == 0xf4 && second >= 0x90))
        return 0;
    return length;
}

// Whatever a line quotes from a file or a server reaches the terminal as text: control bytes, and so escape
// sequences, come out as \xNN, and so do the C1 controls and bytes that are not UTF-8.
std::string printable(std::string_view line) {
    std::string text;
    text.reserve(line.size());
    const auto escape = [&](std::string_view bytes) {
        for (const char byte : bytes) text += fmt::format("\\x{:02x}", std::uint8_t(byte));
    };
    while (!line.empty()) {
        const std::size_t length = sequence_at(line);
        const std::string_view sequence = line.substr(0, std::max<std::size_t>(length, 1));
        const std::uint8_t first = sequence[0], second = sequence.size() > 1 ? sequence[1] : 0;
        const bool is_control = first < 0x20 || first == 0x7f || (first == 0xc2 && second < 0xa0);
        if (length == 0 || is_control)
            escape(sequence);
        else
            text += sequence;
        line.remove_prefix(sequence.size());
    }
    return text;
}

}  // namespace

void open(const std::string& data_folder) {
    const std::scoped_lock lock(output().mutex);
    auto& file = output().file;
    // A folder that is full or cannot be written costs only the log; the save store tells the player.
    try {
        file =
            std::make_unique<spdlog::logger>("holdover", std::make_shared<spdlog::sinks::rotating_file_sink_st>(
                                                             data_folder + "/holdover.log", kFileBytes, kOlderFiles));
        file->set_pattern("%Y-%m-%d %H:%M:%S.%e %l: %v");
        file->flush_on(spdlog::level::info);
        file->set_error_handler([](const std::string&) {});
    } catch (const spdlog::spdlog_ex&) {
        file.reset();
    }
}

void write(Level level, std::string_view said) {
    const std::string line = printable(said.substr(0, kLongestLine));
    const std::scoped_lock lock(output().mutex);
    if (level == Level::Alarm) std::fprintf(stderr, "holdover: %.*s\n", static_cast<int>(line.size()), line.data());
    if (output().file) output().file->log(kLevels[static_cast<int>(level)], spdlog::string_view_t(line));
}

void write(Level level, fmt::string_view format, fmt::format_args args) {
    write(level, fmt::vformat(format, args));
}

}  // namespace holdover::log
