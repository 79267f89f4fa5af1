#include <algorithm>
#include <vector>

#include "engine/render/text.h"
#include "engine/scene/scene.h"
#include "game/combat/range_test.h"
#include "game/missions/leveltarget.h"
#include "game/state/campaign.h"
#include "playtest/bot.h"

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

class WonLevelSound : public GameTest, public testing::WithParamInterface<int> {};

// Under the banner of a win the level is heard, fading out until the result, neither cut off by it nor gone early.
// Level 11 ends on the van; level 16 in the escape from its bomb, which slows the game. (A level that ends in the
// replay of its last kill is hushed by the replay, and its banner has only the hit's sting.)
TEST_P(WonLevelSound, TheBannerIsHeardAndFadesOutUntilTheResult) {
    setup.level = GetParam();
    ASSERT_TRUE(launch().until([] { return scene::name() == campaign::selected_scene(); }, 30));
    const Object& banner = UIcontrol::Mee->Levelcompletetext->object();
    ASSERT_TRUE(Bot(game()).play(240, [&] { return banner.is_active(); }));
    ASSERT_TRUE(banner.is_active());
    std::vector<float> peaks;
    while (scene::name() != "Levelcomplete" && peaks.size() < 40) peaks.push_back(game().listen(0.25f));
    ASSERT_EQ(scene::name(), "Levelcomplete");
    // The last stretch may have heard the result begin.
    peaks.pop_back();
    ASSERT_GE(peaks.size(), 6u);
    const float under_banner = std::max({peaks[0], peaks[1], peaks[2], peaks[3]});
    EXPECT_GT(under_banner, 0.01f) << "the banner stands in silence";
    EXPECT_LT(peaks.back(), under_banner / 3) << "the level sounds on until the result cuts it off";
    EXPECT_GT(peaks.end()[-2], 0.001f) << "the level falls silent before its result";
}

INSTANTIATE_TEST_SUITE_P(Endings, WonLevelSound, testing::Values(11, 16));

}  // namespace
}  // namespace holdover
