// Whole journeys through the world-space menu, from launch.

#include "game/menu_world/world_menu_test.h"
#include "game/services/overlay.h"
#include "game/state/lives.h"
#include "game/state/shared_state.h"
#include "playtest/bot.h"

namespace holdover {
namespace {

// Adds the way out of the results page, which journeys through a win and a loss share.
class WorldMenuRoad : public WorldMenu {
protected:
    // Has to be called on the results page. A failed assertion leaves only this method, so the
    // caller's own checks still run afterwards. The last six seconds let the menu finish arriving.
    void leave_result() {
        ASSERT_EQ(scene::name(), "Levelcomplete");
        ASSERT_TRUE(Bot(game()).play(60));
        ASSERT_TRUE(game().until("Menu", 10));
        game().wait(6);
    }
};

TEST_F(WorldMenuRoad, TheFirstRunLeadsThroughBothLessonsToAHealthyFirstLevel) {
    boot({{"Isnotshown", "false"}});
    EXPECT_TRUE(game().can_tap("Contract"));
    game().tap("StartTutorial");
    // Each lesson has to load within ten seconds of the step before it, and the bot has two
    // minutes to finish it.
    for (const char* lesson : {"Helplevel1", "Helplevel2"}) {
        ASSERT_TRUE(game().until(lesson, 10));
        ASSERT_TRUE(Bot(game()).play(120)) << lesson;
    }
    ASSERT_TRUE(game().until("Menu", 10));
    game().wait(kFlightSeconds);
    // Checked only after the flight, as before its end no button could be tapped anyway and the
    // check would prove nothing.
    EXPECT_FALSE(game().can_tap("StartTutorial"));

    open_map_with_popup();
    press({"Play"}, 5);
    press({"Startmission"});
    ASSERT_TRUE(game().until("LEVEL0", 10));
    EXPECT_EQ(PlayerState::Availableinitialhealth, 100);
}

TEST_F(WorldMenuRoad, ShoppingInEveryTabAndAWinLeadBackToTheMapWithTheNextLevelOpen) {
    boot({{"Earnedcash", "100000"}});
    go("Contract");
    press({"Level1"});
    go("Play");
    game().wait(1);
    // The order matters: each tab's button has to come before the purchases made in it.
    press({"NextBtn", "Buy", "Buy", "Assaultbtn", "NextBtn", "Buy", "Buy", "Meleebtn", "Itembuybtn1", "Itembuybtn1"});
    press({"Bodyarmor", "Armorbuy", "Armorbuy", "Equipmentbtn", "Equipmentbuy", "Equipmentbuy", "Startmission"});
    ASSERT_TRUE(game().until("LEVEL0", 10));
    // Read as soon as the level has loaded, before playing can use up any of what was bought.
    EXPECT_EQ(UpgradepageState::Selectedsnipergun, 8);
    EXPECT_EQ(UpgradepageState::Selectedassaultgun, 2);
    EXPECT_EQ(MeleepageState::Meleecountselected, 2);
    EXPECT_EQ(PlayerState::Availablearmorhealth, 10);
    EXPECT_EQ(save::get_string("Equipmentunlocked"), "100000");

    ASSERT_TRUE(Bot(game()).play(240));
    leave_result();
    EXPECT_TRUE(popup_is_open());
    EXPECT_EQ(LevelselectionState::Selectedlevel, 2);
    EXPECT_TRUE(object("Level2").child("Open")->is_active());
    // Winning opens exactly one more level, so the third stays shut.
    EXPECT_FALSE(object("Level3").child("Open")->is_active());
    EXPECT_GT(game().listen(1), 0.01f);
}

TEST_F(WorldMenuRoad, ALossLeadsBackToTheLoadoutOfTheSameLevel) {
    // Five levels are open but the first is played, so a return to the newest level instead of the
    // one lost would show.
    boot({{"UnlockedL", "5"}});
    go("Contract");
    press({"Level1"});
    go("Upgradeassault");
    press({"Startmission"});
    ASSERT_TRUE(game().until("LEVEL0", 10));
    // The bot only gets past the briefing; then the clock runs out.
    Bot(game()).play(9);
    // Up to four minutes for the level's clock to run out.
    ASSERT_TRUE(game().until("Levelcomplete", 240));
    leave_result();
    EXPECT_TRUE(game().can_tap("Startmission"));
    EXPECT_FALSE(game().can_tap("Level1"));
    EXPECT_EQ(LevelselectionState::Selectedlevel, 1);
    EXPECT_EQ(saved_lives(), 9);
}

TEST_F(WorldMenuRoad, TenMinutesOfRandomTouchesLeaveAMenuThatStartsALevel) {
    boot({{"Earnedcash", "30000"}, {"UnlockedL", "62"}});
    // Sixty rounds of ten seconds make the ten minutes. Checking the coins after each round shows
    // within ten seconds when a purchase went below zero.
    for (int round = 0; round < 60; ++round) {
        // The time is to be spent in the menu, not in the levels that get started.
        if (scene::name() != "Menu") scene::load("Menu");
        game().monkey(10);
        ASSERT_GE(coins(), 0);
    }

    // Whatever was left open is closed, front to back, on the way to the start button.
    CountTimer::Instance()->AddLives(1);
    // The first name that can be tapped wins, so the order is a priority: closing buttons, then
    // starting the mission, then the steps that lead towards it.
    constexpr std::string_view kWayOn[] = {
        "Settingsclose", "Freedownloadclose", "Energyclose",  "GiftsClose", "Freepopupclose", "Knifeclose",
        "Bombclose",     "Medikitclose",      "Startmission", "Play",       "Backbtn",        "Inventory"};
    for (int step = 0; step < 12 && scene::name() == "Menu"; ++step) {
        game().wait(4);
        // If nothing on the list can be tapped, the step only waits, and the next one looks again
        // after four seconds.
        const auto next = std::ranges::find_if(kWayOn, [&](std::string_view name) { return game().can_tap(name); });
        // While an overlay holds the screen, the Back key is used instead of a tap on the buttons
        // beneath it.
        if (!Overlay::is_screen_free())
            game().key(Key::Back);
        else if (next != std::end(kWayOn))
            game().tap(*next);
    }
    EXPECT_TRUE(game().until([] { return scene::name().starts_with("LEVEL"); }, 10));
}

}  // namespace
}  // namespace holdover
