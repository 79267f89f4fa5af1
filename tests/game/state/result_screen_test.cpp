#include "game/state/result_screen.h"

#include "game/state/campaign.h"
#include "game/state/lives.h"
#include "game/state/save_data.h"
#include "game/support/game_test.h"

namespace holdover {
namespace {

class ResultScreen : public GameTest {
protected:
    void finish(const char* outcome, int level, int unlocked) {
        setup.saves = {{"UnlockedL", std::to_string(unlocked)}, {"GameLifes", "5"}, {"Failcount", "2"}};
        Checklevelstatus::Showgroup = outcome;
        Checklevelstatus::remainingDuration = 125;
        LevelselectionState::Selectedlevel = level;
        open("Levelcomplete").wait(4);
    }
};

TEST_F(ResultScreen, WinningTheNewestLevelPaysAndUnlocksTheNext) {
    finish(Checklevelstatus::kWon, 4, 4);
    EXPECT_EQ(coins(), 100 + campaign::level_info(4).reward);
    EXPECT_EQ(save::get_int("UnlockedL"), 5);
    EXPECT_EQ(saved_lives(), 6);
    EXPECT_EQ(save::get_int("Failcount"), 0);
    EXPECT_TRUE(game().shows("2 : 5"));
    EXPECT_TRUE(game().shows(std::to_string(coins())));

    game().tap("Continue");
    game().tap("Continue");
    EXPECT_TRUE(game().until("Menu", 3));
}

TEST_F(ResultScreen, AReplayUnlocksNothing) {
    finish(Checklevelstatus::kWon, 2, 7);
    EXPECT_EQ(save::get_int("UnlockedL"), 7);
}

TEST_F(ResultScreen, AFailureIsCountedAndMayBeSkippedOnTheNewestLevel) {
    finish(Checklevelstatus::kLost, 3, 3);
    EXPECT_EQ(save::get_int("Failcount"), 3);
    EXPECT_EQ(coins(), 100);
    EXPECT_TRUE(game().can_tap("Skip_N"));
    EXPECT_FALSE(game().can_tap("Continue"));
}

TEST_F(ResultScreen, AnOlderLevelCannotBeSkipped) {
    finish(Checklevelstatus::kLost, 3, 5);
    EXPECT_FALSE(game().can_tap("Skip_N"));
}

TEST_F(ResultScreen, WithoutAnOutcomeNothingIsShownOrGranted) {
    finish("Level", 4, 4);
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(save::get_int("UnlockedL"), 4);
    EXPECT_EQ(saved_lives(), 5);
    EXPECT_EQ(save::get_int("Failcount"), 2);
    for (const char* control : {"Continue", "FContinue", "Quit", "Levelcontinue"})
        EXPECT_FALSE(game().can_tap(control)) << control;
}

TEST_F(ResultScreen, TapsWaitForAnOpenPopupAndQuitLeavesForTheMenuPage) {
    finish(Checklevelstatus::kLost, 3, 3);
    CheckforcanvasobjectsState::IsPopupopened = true;
    game().tap("Quit");
    game().wait(2);
    EXPECT_EQ(scene::name(), "Levelcomplete");
    EXPECT_TRUE(UpgradepageState::Isfromlevel);

    CheckforcanvasobjectsState::IsPopupopened = false;
    game().tap("Quit");
    EXPECT_FALSE(UpgradepageState::Isfromlevel);
    EXPECT_TRUE(game().until("Menu", 3));
}

}  // namespace
}  // namespace holdover
