#include <set>

#include "engine/render/text.h"
#include "game/state/loading.h"
#include "game/support/game_test.h"

namespace holdover {
namespace {

using SceneFlow = GameTest;

TEST_F(SceneFlow, ALoadingScreenWithNothingToOpenStaysAndSetsTimeGoing) {
    game_time::set_scale(0);
    LoadingState::Levelname = "";
    open("Loading").wait(3);
    EXPECT_EQ(scene::name(), "Loading");
    EXPECT_EQ(game_time::scale(), 1);
}

TEST_F(SceneFlow, EachFactLineShowsTheNextFactAndTheyComeRound) {
    setup.saves = {{"factOrder", "14"}};
    std::string lines;
    for (int i = 0; i < 17; ++i) lines += R"(<object name="Fact"><TextMesh/><Facts factTxt="."/></object>)";
    open_xml(lines);

    std::vector<std::string> shown;
    for (const ObjectRef& line : game().find("Fact")) shown.push_back(line->get<TextMesh>()->text);
    ASSERT_EQ(shown.size(), 17u);
    EXPECT_EQ(std::set(shown.begin(), shown.end()).size(), 15u);
    EXPECT_EQ(shown[1], shown[16]) << "the last fact is followed by the first";
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_EQ(save::get_int("factOrder"), 1);
}

}  // namespace
}  // namespace holdover
