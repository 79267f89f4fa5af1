#include "game/combat/range_test.h"
#include "game/missions/leveltarget.h"

namespace holdover {
namespace {

struct Reports {
    const char* first;
    // Reported a second after the first, if at all.
    const char* second;
    float seconds_to_result;
    const char* shown;
};

class LevelEnd : public RangeTest, public testing::WithParamInterface<Reports> {
protected:
    static void report(std::string_view outcome) {
        if (outcome == ChecklevelstatusState::kWon)
            hud().Showlevelcompleted();
        else
            hud().Showlevelfail();
    }
};

// Nothing guards against a second report: the first result scene to be asked for loads, showing the last report.
TEST_P(LevelEnd, TheResultOpensOnceAfterItsDelayWithTheLastReport) {
    begin();
    Leveltarget::Mee->Stoptimer = true;
    Leveltarget::Mee->targetseconds = 12.2f;
    report(GetParam().first);
    EXPECT_FALSE(game().can_tap("Fire"));
    float waited = 0;
    if (GetParam().second) {
        game().wait(1);
        waited = 1;
        report(GetParam().second);
    }
    const auto seconds = game().until("Levelcomplete", 10);
    ASSERT_TRUE(seconds);
    EXPECT_NEAR(waited + *seconds, GetParam().seconds_to_result, 0.1f);
    EXPECT_EQ(ChecklevelstatusState::Showgroup, GetParam().shown);
    EXPECT_EQ(ChecklevelstatusState::remainingDuration, 13);
}

INSTANTIATE_TEST_SUITE_P(Reports, LevelEnd,
                         testing::Values(Reports{"Levelcomplete", nullptr, 4, "Levelcomplete"},
                                         Reports{"Levelfail", nullptr, 2, "Levelfail"},
                                         Reports{"Levelcomplete", "Levelfail", 3, "Levelfail"},
                                         Reports{"Levelfail", "Levelcomplete", 2, "Levelcomplete"}));

}  // namespace
}  // namespace holdover
