#pragma once

#include "game/state/save_data.h"
#include "game/support/game_test.h"

namespace holdover {

// Plays the canvas menu by taps.
class MenuTest : public GameTest {
protected:
    // Taps each button, and lets the page it opens settle.
    void press(std::initializer_list<std::string_view> buttons) {
        for (const std::string_view button : buttons) {
            game().tap(button);
            game().wait(0.5f);
        }
    }

    void open_weapons_page() {
        open("Menu").wait(1);
        press({"ShowLevelSelectionPage", "ShowUpgradePage"});
    }

    void start_level() {
        press({"GotoIngame"});
        ASSERT_TRUE(game().until("LEVEL0", 5));
        game().wait(0.5f);
    }

    static void set_coins(int amount) { save::set_int("Earnedcash", amount); }
};

}  // namespace holdover
