#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>

// The log is a size-bounded file in the data folder. Safe to call from any thread, and before `open`.
namespace holdover::log {

enum class Level { Info, Warning, Error, Alarm };

void open(const std::string& data_folder);
void write(Level level, std::string_view line);
void write(Level level, fmt::string_view format, fmt::format_args args);

template <class... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Info, format, fmt::make_format_args(args...));
}

template <class... Args>
void warning(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Warning, format, fmt::make_format_args(args...));
}

template <class... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Error, format, fmt::make_format_args(args...));
}

// Something is really wrong: the only level that also reaches the terminal.
template <class... Args>
void alarm(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Alarm, format, fmt::make_format_args(args...));
}

}  // namespace holdover::log
