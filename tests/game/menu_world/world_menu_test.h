#pragma once

#include "game/state/save_data.h"
#include "game/support/game_test.h"

namespace holdover {

// Plays the world-space menu by taps and drags.
class WorldMenu : public GameTest {
protected:
    using Saves = std::vector<std::pair<std::string, std::string>>;

    static constexpr float kFlightSeconds = 6.5f;
    // From a tap until the next page is up and the loading overlay has gone.
    static constexpr float kPageChangeSeconds = 3.2f;

    // The lessons are done and no daily bonus is due, unless `saves` says otherwise.
    void prepare(const Saves& saves) {
        setup.settings.game.menu = Options::Menu::World;
        setup.saves = {{"Isnotshown", "true"}, {"DayKey", "8"}};
        setup.saves.insert(setup.saves.end(), saves.begin(), saves.end());
    }

    void arrive(const Saves& saves = {}) {
        prepare(saves);
        open("Menu").wait(kFlightSeconds);
    }

    // With the services.
    void boot(const Saves& saves = {}) {
        prepare(saves);
        ASSERT_TRUE(launch().until("Menu", 20));
        game().wait(kFlightSeconds);
    }

    void press(std::initializer_list<std::string_view> buttons, float pause = 1.2f) {
        for (const std::string_view button : buttons) {
            game().tap(button);
            game().wait(pause);
        }
    }

    void go(std::string_view button) { press({button}, kPageChangeSeconds); }

    void open_map_with_popup() { press({"Contract"}, 5); }
    bool popup_is_open() { return game().can_tap("Play"); }
    float map_x() { return object("Levelset").position().x; }
};

}  // namespace holdover
