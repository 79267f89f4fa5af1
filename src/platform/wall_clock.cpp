/*
 * Tells local time as a count of seconds, converts it to and from UTC by the device's offset, and
 * writes and reads it as text. The current time comes from a replaceable source, at first the
 * system clock. The text functions work on local time as it stands and apply no offset.
 */
#include "platform/wall_clock.h"

#include <fmt/core.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace holdover::wall_clock {
namespace {

Time system_time() {
    return from_universal(std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
}

std::function<Time()> current_source = system_time;

}  // namespace

Time now() {
    return current_source();
}

void set_source(std::function<Time()> source) {
    // An empty function brings the system clock back, so now() always has something to call.
    current_source = source ? std::move(source) : system_time;
}

Time from_universal(double universal) {
    const auto whole = static_cast<std::time_t>(universal);
    std::tm local{};
    localtime_r(&whole, &local);
    return universal + static_cast<Time>(local.tm_gmtoff);
}

// The offset is looked up twice, because the first look is out by that very offset.
double to_universal(Time time) {
    // Two hours ahead of UTC, 12:00 gives a guess of 10:00, and the offset in force at that moment
    // is the one taken off.
    const double guess = time - (from_universal(time) - time);
    return time - (from_universal(guess) - guess);
}

std::string to_text(Time time) {
    // Rounds down before 1970 too: -0.5 is 12/31/1969 23:59:59, where a plain cast would give
    // midnight.
    const auto whole = static_cast<std::time_t>(std::floor(time));
    std::tm date{};
    gmtime_r(&whole, &date);
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", date.tm_mon + 1, date.tm_mday, date.tm_year + 1900,
                       date.tm_hour, date.tm_min, date.tm_sec);
}

std::optional<Time> parse(std::string_view text) {
    const bool afternoon = text.ends_with(" PM"), twelve_hours = afternoon || text.ends_with(" AM");
    if (twelve_hours) text.remove_suffix(3);
    // sscanf needs a terminating zero, which a string_view does not promise.
    const std::string terminated(text);
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int used = 0;
    const bool matches = std::sscanf(terminated.c_str(), "%2u/%2u/%4u %2u:%2u:%2u%n", &month, &day, &year, &hour,
                                     &minute, &second, &used) == 6 ||
                         std::sscanf(terminated.c_str(), "%4u-%2u-%2uT%2u:%2u:%2u%n", &year, &month, &day, &hour,
                                     &minute, &second, &used) == 6;
    // %n tells how far the reading got, so anything left over after the seconds is refused.
    if (!matches || used != std::ssize(text)) return std::nullopt;
    if (twelve_hours && (hour < 1 || hour > 12)) return std::nullopt;
    // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
    if (twelve_hours) hour = hour % 12 + (afternoon ? 12 : 0);
    if (year > 9999 || month > 12 || day > 31 || hour > 23 || minute > 59 || second > 59) return std::nullopt;

    const auto date = std::chrono::year(static_cast<int>(year)) / std::chrono::month(month) / std::chrono::day(day);
    // Refuses what the ranges above let through, such as month 0 or 02/30.
    if (!date.ok()) return std::nullopt;
    const std::chrono::duration<Time> midnight = std::chrono::sys_days(date).time_since_epoch();
    return midnight.count() + (hour * 60 + minute) * 60 + second;
}

}  // namespace holdover::wall_clock
