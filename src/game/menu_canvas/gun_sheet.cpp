/*
 * Turns a gun's stats and upgrade levels into bar shares and short notes, asking gear on each call
 * and storing nothing. The shares are not clamped, so a stat beyond the limits below yields a
 * value outside 0 to 1.
 */
#include "game/menu_canvas/gun_sheet.h"

#include <fmt/core.h>

#include <cmath>

namespace holdover {
namespace {

using gear::Upgrade;

// What fills a bar. A narrower view and a shorter reload are better.
constexpr float kGreatestPower = 410, kMostRounds = 60, kFullStability = 100, kNarrowestView = 6;
constexpr float kQuickestReload = 2, kSlowestReload = 3.5f;

}  // namespace

// By the root, so that the weakest guns still differ visibly.
float power_share(int power) {
    // A quarter of the greatest power fills half the bar.
    return std::sqrt(static_cast<float>(power) / kGreatestPower);
}

float magazine_share(int rounds) {
    return static_cast<float>(rounds) / kMostRounds;
}

std::array<float, 5> stat_shares(const gear::Gun& gun) {
    const gear::GunStats stats = gear::stats_of(gun);
    // A view of 12 degrees fills half its bar (6 / 12), and so does a reload of 2.75 seconds (0.75
    // / 1.5).
    return {power_share(stats.power), magazine_share(stats.rounds),
            static_cast<float>(stats.stability) / kFullStability,
            kNarrowestView / static_cast<float>(stats.field_of_view),
            (kSlowestReload - stats.reload_time) / (kSlowestReload - kQuickestReload)};
}

float upgrade_share(const gear::Gun& gun, Upgrade line) {
    const auto levels = static_cast<float>(gun.steps(line).size());
    // A gun without this line has no levels, and the test avoids dividing by zero.
    return levels > 0 ? static_cast<float>(gear::level_of(gun, line)) / levels : 0;
}

std::string upgrade_note(const gear::Gun& gun, Upgrade line) {
    // Tested first, since a null next step alone cannot tell a missing line from a complete one: a
    // gun without a silencer line would read as Fitted.
    if (gun.steps(line).empty()) return "Not for this gun";
    const gear::Step* next = gear::next_step(gun, line);
    if (line == Upgrade::Silencer) return next ? "Shots go unheard" : "Fitted";
    if (!next) return "Fully upgraded";
    const gear::GunStats now = gear::stats_of(gun);
    return line == Upgrade::Magazine ? fmt::format("From {} to {} rounds", now.rounds, next->value)
                                     : fmt::format("View from {}° to {}°", now.field_of_view, next->value);
}

}  // namespace holdover
