#include "game/state/lives.h"

#include "game/support/game_test.h"

namespace holdover {
namespace {

class Lives : public GameTest {
protected:
    // Opens a menu with that many lives and a refill period that began that long ago.
    void open_menu(int lives, double seconds_ago) {
        setup.saves = {{"GameLifes", std::to_string(lives)},
                       {"CounterTime", wall_clock::to_text(*setup.now - seconds_ago)}};
        open_xml(R"(<object name="Timer"><Canvas/><Label/><UpdateLives Settimertext="."/></object>)").wait(0.1f);
    }
};

// The menu opens part of a second after a whole one: the 200 whole seconds served count from that moment on.
TEST_F(Lives, TimeAwayEarnsLivesAndCountsTowardsTheNext) {
    *setup.now += 0.6;
    open_menu(7, 2000);
    EXPECT_EQ(saved_lives(), 9);
    game().wait(0.6f);
    EXPECT_TRUE(game().shows("11 : 39"));
    game().wait(699);
    EXPECT_EQ(saved_lives(), 9);
    game().wait(1.5f);
    EXPECT_EQ(saved_lives(), 10);
    EXPECT_TRUE(game().shows("ENERGY"));
}

struct TimeAway {
    const char* name;
    int lives;
    double seconds_ago;
    int lives_then;
    const char* shown;
};

void PrintTo(const TimeAway& away, std::ostream* out) {
    *out << away.name;
}

class LivesAway : public Lives, public testing::WithParamInterface<TimeAway> {};

// A clock set back counts the time away as less than nothing, truncated toward zero: two periods to give back, and
// a countdown of more than 900 seconds until the clock has caught up.
TEST_P(LivesAway, TheMenuCatchesUpOnTheTimeAway) {
    const TimeAway& away = GetParam();
    open_menu(away.lives, away.seconds_ago);
    game().wait(0.6f);
    EXPECT_EQ(saved_lives(), away.lives_then);
    EXPECT_TRUE(game().shows(away.shown)) << testing::PrintToString(game().texts());
}

INSTANTIATE_TEST_SUITE_P(Visits, LivesAway,
                         testing::Values(TimeAway{"ADayWithNine", 9, 86400, 10, "ENERGY"},
                                         TimeAway{"AClockSetBack", 7, -2000, 5, "18 : 1"}));

TEST_F(Lives, OnlyTheFirstLifeSpentStartsThePeriod) {
    open_menu(10, 86400);
    EXPECT_TRUE(game().shows("ENERGY"));
    CountTimer::Instance()->DecreaseLive();
    game().wait(60.2f);
    CountTimer::Instance()->DecreaseLive();
    game().wait(0.6f);
    EXPECT_EQ(saved_lives(), 8);
    EXPECT_TRUE(game().shows("13 : 59"));
}

TEST_F(Lives, GivenLivesAreNeverSpent) {
    setup.saves = {{"GameLifes", "10"}, {"GivenLives", "1"}};
    open_xml("");
    CountTimer::Instance()->DecreaseLive();
    EXPECT_EQ(save::get_int("GameLifes"), 10);
    save::remove("GivenLives");
    CountTimer::Instance()->DecreaseLive();
    EXPECT_EQ(save::get_int("GameLifes"), 9);
}

TEST_F(Lives, WhoeverCallsFirstChangesTheSavedCount) {
    setup.saves = {{"GameLifes", "4"}, {"CounterTime", "not a date"}};
    open_xml("");
    CountTimer::Instance()->AddLives(1);
    CountTimer::Instance()->SetDefaults();
    EXPECT_EQ(save::get_int("GameLifes"), 5);
}

}  // namespace
}  // namespace holdover
