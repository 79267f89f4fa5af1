/*
 * Measures how long ago the offline earnings and the daily gift were last shown, from stamps kept
 * as decimal text in the save store. Writing turns the present into UTC ticks marked as local;
 * reading checks the text, strips the mark and converts back to seconds. The public methods differ
 * only in the key and in the field that remembers the moment of measuring.
 */
#include "game/services/date_controller.h"

#include <charconv>
#include <cmath>

#include "platform/log.h"
#include "platform/save_store.h"

namespace holdover {
namespace {

constexpr const char* kDailyGiftKey = "DailyGiftLastTime";
constexpr const char* kOfflineKey = "OfflineEarningsLastTime";

// A stamp is a signed 64-bit number: 62 bits of ticks since the year 1, and above them its kind. One with the top bit
// set holds a local time converted to UTC; others are taken as they are.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
// Ticks from the start of year 1 to the start of 1970, which shifts between the stamp's origin and
// that of the wall clock.
constexpr std::int64_t kTicksAt1970 = 62'135'596'800 * kTicksPerSecond;
// The first tick that is out of range: the last valid one ends the year 9999.
constexpr std::int64_t kTicksAtYear10000 = 315'537'897'600 * kTicksPerSecond;
constexpr std::int64_t kTickBits = (std::int64_t{1} << 62) - 1;
// Only the top bit is set, so a stamp that carries it is negative. That is what the test for a
// local time relies on.
constexpr std::int64_t kLocalKind = std::numeric_limits<std::int64_t>::min();

void store_now(const char* key) {
    const double universal = wall_clock::to_universal(wall_clock::now());
    // Half a second past the start of 1970 gives 5,000,000 ticks, to which the offset is then
    // added.
    const auto ticks = static_cast<std::int64_t>(std::floor(universal * static_cast<double>(kTicksPerSecond)));
    save::set_string(key, std::to_string((kTicksAt1970 + ticks) | kLocalKind));
}

std::optional<wall_clock::Time> stored_time(const char* key) {
    const std::string text = save::get_string(key);
    std::int64_t stamp = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), stamp);
    const std::int64_t ticks = stamp & kTickBits;
    // The whole text must be a number: "42x" parses as 42 but stops before the end and is refused,
    // as is an empty text.
    if (error != std::errc() || end != text.data() + text.size() || ticks >= kTicksAtYear10000) return std::nullopt;
    const double seconds = static_cast<double>(ticks - kTicksAt1970) / kTicksPerSecond;
    return stamp < 0 ? wall_clock::from_universal(seconds) : seconds;
}

DateController::Hours time_since(const char* key, wall_clock::Time now, const char* log_caption) {
    // An absent stamp stays absent: only the first start and the popup's opening write one.
    const auto stored = save::has(key) ? stored_time(key) : std::optional(now);
    // Reached only by a stamp that exists but cannot be read. The span is then zero, and later
    // ones count from the new stamp.
    if (!stored) store_now(key);
    const double span = now - stored.value_or(now);
    log::info("oldDate: {}{}{}", wall_clock::to_text(now - span), log_caption, wall_clock::to_text(now));
    log::info("Difference: {0:.0f} s:::TotalSeconds={0}:::TotalMinutes={1}::Hours={2}", span, span / 60, span / 3600);
    // The conversion to hours happens on return: 5400 seconds become 1.5.
    return std::chrono::duration<double>(span);
}

}  // namespace

void DateController::on_start() {
    // Only the offline stamp is tested, and it stands for both, which are written together below.
    if (save::has(kOfflineKey)) return log::error("---------------- Timings already saved");
    log::error("------------------- Saving timings for the first time");
    SetOfflineEarningLastTime();
    SetDailyGiftLastTime();
}

DateController::Hours DateController::GetTimeSpanDifference_OfflineEarnings() {
    // The same moment is kept and measured against, so the field matches the span returned.
    currentDate_OfflineEarnings = wall_clock::now();
    return time_since(kOfflineKey, currentDate_OfflineEarnings, ":::CurrentDate offile=");
}

DateController::Hours DateController::GetTimeSpanDifference_DailyGift() {
    currentDate_DailyGift = wall_clock::now();
    return time_since(kDailyGiftKey, currentDate_DailyGift, "::CurrentDate_Dailygift=");
}

void DateController::SetOfflineEarningLastTime() {
    store_now(kOfflineKey);
}

void DateController::SetDailyGiftLastTime() {
    store_now(kDailyGiftKey);
}

}  // namespace holdover
