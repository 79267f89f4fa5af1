/*
 * Handles what has to happen around a launch: running work posted to the main thread, going full
 * screen once, and renewing the reminders. The components do not call each other; what lasts
 * between launches is kept in the save and in the platform's list of notifications.
 */
#include "game/services/start_up.h"

#include <limits>

#include "engine/core/random.h"
#include "platform/device.h"
#include "platform/main_thread.h"
#include "platform/notifications.h"
#include "platform/save_store.h"

namespace holdover {
namespace {
constexpr const char* kFullScreenKey = "EnableFullScreen";
}

void MainThreadDispatcher::on_frame() {
    // The posted work is taken once, before the loop, and each piece runs through guarded.
    for (const main_thread::Work& work : main_thread::take_posted()) guarded(work);
}

bool FullScreenController::went_full_screen_before() {
    return save::get_int(kFullScreenKey) != 0;
}

// A first launch starts in a window, so there is nothing to switch off first.
void FullScreenController::on_create() {
    if (!went_full_screen_before()) after(1, &FullScreenController::ShowFullScreen);
}

void FullScreenController::ShowFullScreen() {
    device::request_full_screen();
    // From here on went_full_screen_before answers true, in this launch too.
    save::set_int(kFullScreenKey, 1);
}

void NotificationHandler::describe(Fields& f) {
    f("Allnotificaiontexts", Allnotificaiontexts);
    f("AllTimervalueinhrs", AllTimervalueinhrs);
}

void NotificationHandler::on_create() {
    Instance = this;
    if (save::get_int("Stopnotification") == 1) save::set_int("Notificationtimerindex", 0);
    // Has to come before the loop, or each launch would add another series to the pending one.
    notifications::cancel_all();
    // The shorter list decides: three texts with the default times give reminders after 24, 48 and
    // 72 hours.
    for (std::size_t k = 0; k < std::min(Allnotificaiontexts.size(), AllTimervalueinhrs.size()); ++k) {
        // SetNotifications takes no arguments and reads these two fields, so both must be set
        // before each call.
        Timervalueinhrs = AllTimervalueinhrs[k];
        content = Allnotificaiontexts[k];
        SetNotifications();
    }
}

void NotificationHandler::SetNotifications() const {
    // The id is random and not kept, so a single reminder cannot be cancelled later, only all of
    // them together.
    notifications::schedule({.id = random::below(0, std::numeric_limits<int>::max()),
                             .delay_hours = Timervalueinhrs,
                             .title = device::product_name(),
                             .message = " " + content,
                             .ticker = "Ticker",
                             .sound = true,
                             .vibrate = true,
                             .light = true,
                             .small_icon = "bell",
                             .small_icon_color = {0, 0.5f, 0, 1},
                             .large_icon = "app_icon"});
}

}  // namespace holdover
