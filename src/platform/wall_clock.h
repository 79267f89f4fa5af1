#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The device's local date and time: the one source of both for the whole game.
namespace holdover::wall_clock {

// Seconds since 1970-01-01 00:00:00 on the local calendar, so every day has 86,400 of them.
using Time = double;

Time now();
void set_source(std::function<Time()> source);

// To and from seconds since 1970 in UTC, by the rules of the device's time zone.
double to_universal(Time time);
Time from_universal(double universal);

// Whole seconds as "12/31/2027 23:59:59", whatever the locale.
std::string to_text(Time time);
// Reads that form, also with " AM" or " PM", and "2027-12-31T23:59:59".
std::optional<Time> parse(std::string_view text);

}  // namespace holdover::wall_clock
