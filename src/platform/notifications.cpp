/*
 * Keeps the reminder schedule as a file of JSON lines: cancelling empties it and scheduling
 * appends one object.
 */
#include "platform/notifications.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/device.h"
#include "platform/wall_clock.h"

namespace holdover::notifications {
namespace {

std::ofstream open_schedule(std::ios::openmode mode) {
    return std::ofstream(device::data_folder() + "/notifications.jsonl", mode);
}

}  // namespace

void cancel_all() {
    // Opening with `trunc` does the whole job; the temporary stream closes again at once.
    open_schedule(std::ios::trunc);
}

void schedule(const Notification& n) {
    // The due time is worked out now and stored as text: a delay of 2 hours adds 7200 seconds.
    const nlohmann::ordered_json line{
        {"id", n.id},
        {"due", wall_clock::to_text(wall_clock::now() + n.delay_hours * 3600.0)},
        {"title", n.title},
        {"message", n.message},
        {"ticker", n.ticker},
        {"sound", n.sound},
        {"vibrate", n.vibrate},
        {"light", n.light},
        {"small_icon", n.small_icon},
        {"small_icon_color", n.small_icon_color},
        {"large_icon", n.large_icon},
    };
    open_schedule(std::ios::app) << line.dump() << '\n';
}

}  // namespace holdover::notifications
