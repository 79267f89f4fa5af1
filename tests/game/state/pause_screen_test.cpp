#include "game/state/pause_screen.h"

#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/tween/tween.h"
#include "game/support/game_test.h"

namespace holdover {
namespace {

using PausePanel = GameTest;

// Placed above the screen, as a scene may leave it: opening brings it down into view. The label offers the change and
// the speaker shows the sound as it is.
TEST_F(PausePanel, OpensInViewFrozenAndNamesWhatTheSoundButtonWillDo) {
    open_xml(R"(<use template="level/parts/pause_panel" position="0 3 -130" active="false"/>)");
    Object& panel = object("Pausesetup");
    const auto label = [&] { return object("Sound").get<TextMesh>()->text; };
    const auto speaker = [&] { return object("Sound").child("Icon")->get<SpriteRenderer>()->sprite; };

    game_time::set_scale(0.5f);
    PausescreenState::Ismute = true;
    panel.set_active(true);
    game().wait(1);
    EXPECT_EQ(game_time::scale(), 0);
    EXPECT_NEAR(panel.position().y, 0, 1e-4f);
    EXPECT_EQ(label(), "SOUND  ON");
    EXPECT_EQ(speaker(), Asset<Sprite>::named("icons/sound_off"));
    EXPECT_EQ(save::get_int("Issoundmute"), 0);
    EXPECT_TRUE(tween::is_tweening(object("Blackbg")));
    game().wait(1.1f);
    EXPECT_FALSE(tween::is_tweening(object("Blackbg")));
    panel.set_active(false);
    EXPECT_EQ(game_time::scale(), 1);

    PausescreenState::Ismute = false;
    panel.set_active(true);
    game().step();
    EXPECT_EQ(label(), "SOUND  OFF");
    EXPECT_EQ(speaker(), Asset<Sprite>::named("icons/sound_on"));
    EXPECT_EQ(save::get_int("Issoundmute"), 1);
}

}  // namespace
}  // namespace holdover
