#include <fmt/format.h>

#include "engine/scene/scene.h"
#include "game/combat/ui_control.h"
#include "game/support/game_test.h"
#include "game/support/world_buttons.h"

namespace holdover {
namespace {

// A level's panels over the HUD, and the result that follows it, by the screen's width at a height of 720.
class LevelScreens : public GameTest, public testing::WithParamInterface<std::tuple<int, bool>> {
protected:
    void SetUp() override {
        setup.settings.width = std::get<0>(GetParam());
        setup.settings.height = 720;
        setup.level = 1;
        setup.saves = {
            {"Earnedcash", "5000"}, {"Knifesavailable", "0"}, {"Bombsavailable", "0"}, {"Medikitavailable", "0"}};
        ASSERT_TRUE(launch().until([this] { return game().can_tap("Okbtn"); }, 20));
        game().wait(1);
    }

    void expect_usable_buttons(std::string_view panel, const char* root) {
        SCOPED_TRACE(panel);
        EXPECT_GT(expect_usable_world_buttons(*scene::find(root)), 0);
    }

    void walk(std::initializer_list<std::pair<const char*, const char*>> opened_and_closed) {
        for (const auto& [opener, closer] : opened_and_closed) {
            game().tap(opener);
            game().wait(2.5f);
            expect_usable_buttons(opener, "UIsetup");
            game().tap(closer);
            game().wait(1.5f);
        }
    }
};

TEST_P(LevelScreens, EveryPanelAndTheResultHaveButtonsThatAFingerCanHit) {
    expect_usable_buttons("briefing", "UIsetup");
    game().tap("Okbtn");
    game().wait(1);
    walk({{"Pausebutton", "Resume"},
          {"Checkknifes", "Knifeclose"},
          {"Checkbombs", "Bombclose"},
          {"Medikit", "Medikitclose"}});
    std::get<1>(GetParam()) ? UIcontrol::Mee->Showlevelcompleted() : UIcontrol::Mee->Showlevelfail();
    ASSERT_TRUE(game().until("Levelcomplete", 10));
    game().wait(5);
    expect_usable_buttons("result", "Screen");
}

INSTANTIATE_TEST_SUITE_P(FromTabletToPhone, LevelScreens,
                         testing::Combine(testing::Values(960, 1280, 1600), testing::Bool()), [](const auto& info) {
                             return fmt::format("{}At{}", std::get<1>(info.param) ? "Won" : "Lost",
                                                std::get<0>(info.param));
                         });

}  // namespace
}  // namespace holdover
