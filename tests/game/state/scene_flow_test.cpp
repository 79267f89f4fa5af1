/*
 * Covers three pieces of scene flow that depend on time or on saved order: the loading screen, the
 * rotating fact lines and the clip sequencer. Each test sets up its state before the scene opens,
 * since the components pick it up from there, and then reads the result from the scene, the save
 * store or the animator.
 */
#include <set>

#include "engine/anim/animator.h"
#include "engine/render/text.h"
#include "game/state/loading.h"
#include "game/support/game_test.h"

namespace holdover {
namespace {

using SceneFlow = GameTest;

TEST_F(SceneFlow, ALoadingScreenWithNothingToOpenStaysAndSetsTimeGoing) {
    // Stops time first, so that the scale of 1 found at the end must have been set after this
    // line.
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

// A delay of 0 ends the sequence on its clip instead of going round again.
TEST_F(SceneFlow, TheClipSequencerWaitsEachClipsDelayAndStopsAtAZero) {
    open_xml(R"(<use template="characters/soldier" name="Sentry">
                  <Introanim Playanim="." Clipname="AI_Idle_Stand1; AI_Idle_Stand2; AI_Idle_Stand3" Delay="2; 3; 0"/>
                </use>)");
    const Animator& animator = *object("Sentry").get<Animator>();
    // The waits add up to 0.1, 1.9, 2.1, 4.9, 5.1 and 15.1 seconds, so the looks fall just before
    // and just after the changes at 2 and 5.
    for (const auto& [seconds, clip] : {std::pair{0.1f, "AI_Idle_Stand1"},
                                        {1.8f, "AI_Idle_Stand1"},
                                        {0.2f, "AI_Idle_Stand2"},
                                        {2.8f, "AI_Idle_Stand2"},
                                        {0.2f, "AI_Idle_Stand3"},
                                        {10, "AI_Idle_Stand3"}}) {
        game().wait(seconds);
        EXPECT_TRUE(animator.is_in(clip)) << clip << " after another " << seconds << " s";
    }
}

}  // namespace
}  // namespace holdover
