#include "platform/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>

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

void write(Level level, std::string_view line) {
    line = line.substr(0, kLongestLine);
    const std::scoped_lock lock(output().mutex);
    if (level == Level::Alarm) std::fprintf(stderr, "holdover: %.*s\n", static_cast<int>(line.size()), line.data());
    if (output().file) output().file->log(kLevels[static_cast<int>(level)], spdlog::string_view_t(line));
}

void write(Level level, fmt::string_view format, fmt::format_args args) {
    write(level, fmt::vformat(format, args));
}

}  // namespace holdover::log
