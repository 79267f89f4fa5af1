#pragma once

#include <functional>
#include <string>

#include "game/services/overlay.h"
#include "game/state/save_data.h"
#include "game/support/game_test.h"
#include "support/http_server.h"

namespace holdover {

// Plays from the start-up scene, with a network unless a test takes it away.
class ServicesTest : public GameTest {
protected:
    ServicesTest();

    // Gets past the consent form, if there is one, to a menu whose ads have loaded.
    void reach_menu();
    // The result screen as a level leaves it, half a second in: an interstitial is up if one may be.
    void show_result(int level, bool won);
    // Waits for the button to appear and settle, and taps it.
    void press(std::string_view button);
    // Taps the button, watches its video for that long and closes it.
    void watch(std::string_view button, float seconds = 5.1f);

    bool is_open(std::string_view name) { return object(name).is_active(); }
    bool opens(std::string_view name, float within);

    // Runs `play` as a launch on that date, in a process of its own on this test's data folder.
    void launch_on(const std::string& date, const std::function<void()>& play);
};

}  // namespace holdover
