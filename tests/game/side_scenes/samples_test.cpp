/*
 * Plays through the sample pages for ads and level flow, checking what a watched video pays and
 * which level each page carries on to. Tests that need ads start through the full launch and
 * accept the consent question first, while the page tour opens its scene directly. Moves between
 * pages go through one helper that presses a button and waits for the page it should lead to.
 */
#include "engine/ui/canvas.h"
#include "game/services/services_test.h"

namespace holdover {
namespace {

class Samples : public ServicesTest {
protected:
    // The page to start in has to be set before the launch. The last three seconds let buttons
    // that wake late become usable.
    void start_in(const std::string& page) {
        setup.settings.game.first_scene = page;
        launch();
        press("ConsentAccept");
        ASSERT_TRUE(game().until(page, 10));
        game().wait(3);
    }
    // A failed assertion ends only this helper, so the calling test carries on with its next line.
    void go(std::string_view button, std::string_view page) {
        press(button);
        ASSERT_TRUE(game().until(page, 1)) << button;
        game().wait(0.1f);
    }
};

TEST_F(Samples, AWatchedVideoPaysIntoTheSampleWallet) {
    start_in("MenuSample");
    EXPECT_TRUE(game().shows("Coins:100"));
    go("AdsCheckButtonClick", "AdsCheckPage");
    watch("ShowRewardedAd");
    EXPECT_TRUE(game().until([&] { return game().shows("Rewarded"); }, 2));
    watch("show_rewarded_interstitial");
    press("show_rectangle");
    EXPECT_TRUE(opens("RectangleAd", 1));
    game().wait(3);
    go("BackClick", "MenuSample");

    watch("WatchVideo");
    EXPECT_TRUE(opens("CoinsAdded", 2));
    // That is 1000 more than the 100 shown at the start.
    EXPECT_EQ(save::get_int("MyCoins"), 1100);
}

TEST_F(Samples, TheRoadThroughThePagesKeepsTheLevel) {
    open("MenuSample");
    go("PlayClick", "LevelSelectionSample");
    go("LevelClick3", "UpgradeSample");
    game().wait(0.5f);
    EXPECT_TRUE(game().shows("PageNavigationCount=0"));
    go("CarClick5", "InGameSample");
    EXPECT_TRUE(game().shows("Level3"));
    game().tap(ui::visible_rect(object("LCClick")).value().centre());
    EXPECT_FALSE(is_open("Won")) << "the buttons wake after three seconds";

    game().wait(3);
    press("LCClick");
    go("NextBtnClick", "InGameSample");
    EXPECT_TRUE(game().shows("Level4"));

    press("Open");
    game().wait(1.1f);
    EXPECT_TRUE(game().shows("You Crashed"));
    press("Close");
    EXPECT_TRUE(is_open("Lost"));
    go("RetryBtnClick", "InGameSample");
    EXPECT_TRUE(game().shows("Level4"));
}

TEST_F(Samples, OnlyAWatchedVideoDoublesTheReward) {
    start_in("InGameSample");
    press("LCClick");
    // With the extra argument of 1 the reward is still 1000 two seconds later; the plain call
    // below brings it to 2000.
    watch("WatchVideoDoubleReward", 1);
    game().wait(2);
    EXPECT_TRUE(game().shows("Reward:1000"));
    watch("WatchVideoDoubleReward");
    EXPECT_TRUE(game().until([&] { return game().shows("Reward:2000"); }, 2));
}

}  // namespace
}  // namespace holdover
