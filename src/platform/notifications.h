#pragma once

#include <array>
#include <string>

// Local reminders. The pending schedule is kept in the data folder's notifications.jsonl, one to a line.
namespace holdover::notifications {

struct Notification {
    int id = 0;
    int delay_hours = 0;
    std::string title, message, ticker;
    bool sound = false, vibrate = false, light = false;
    std::string small_icon;
    // Red, green, blue and alpha.
    std::array<float, 4> small_icon_color{};
    std::string large_icon;
};

void cancel_all();
// One that cannot be stored is not shown; nothing reports that.
void schedule(const Notification& notification);

}  // namespace holdover::notifications
