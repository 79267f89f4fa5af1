/*
 * Runs small scene effects, text typed out, a timed flash and an endless spin and scroll, on
 * objects built from XML, and reads their state at chosen moments.
 */
#include "engine/render/mesh_renderer.h"
#include "engine/render/text.h"
#include "game/support/game_test.h"

namespace holdover {
namespace {

using SceneEffectsTest = GameTest;

// É takes two bytes in UTF-8, so the text has to grow by whole characters. Bare has no TextMesh to
// write to and must do no harm.
TEST_F(SceneEffectsTest, TextIsTypedACharacterAtATimeAndStays) {
    open_xml(R"(<object name="Sign"><TextMesh text="old"/><OnStartText mytext="AÉC" Startdelay="1"/></object>
                <object name="Bare"><OnStartText mytext="nothing"/></object>)");
    const std::string& text = object("Sign").get<TextMesh>()->text;
    game().wait(1.05f);
    for (const char* expected : {"", "A", "AÉ", "AÉC", "AÉC"}) {
        EXPECT_EQ(text, expected);
        game().wait(0.11f);
    }
}

TEST_F(SceneEffectsTest, AFlashCountsItsSecondFromTheLatestActivation) {
    open_xml(R"(<object name="Flash"><SpriteRenderer color="white/0"/><Makealpha/></object>)").wait(0.6f);
    Object& flash = object("Flash");
    flash.set_active(false);
    flash.set_active(true);
    // A full second from here, not the 0.4 s that the first activation had left.
    EXPECT_NEAR(game().until([&] { return !flash.is_active(); }, 2).value_or(0), 1, 0.05f);
}

TEST_F(SceneEffectsTest, SpinAndScrollRunBackwardsWithoutEnd) {
    open_xml(R"(<object name="Fan"><Pingpong Axis="y" timetofinish="2"/></object>
                <object name="Belt"><MeshRenderer><box/></MeshRenderer><ArrowPanelAnimation ToLeft="true"/></object>)");
    // The belt runs on the game's clock, which has been going since launch.
    const float& belt = object("Belt").get<MeshRenderer>()->texture_offset.x;
    game().step();
    const float first = belt;
    game().wait(4.5f);
    // 4.5 s at 2 s a turn is 2.25 turns; backwards that is -810 degrees, or 270.
    EXPECT_NEAR(object("Fan").euler().y, 270, 10);
    EXPECT_NEAR(belt - first, -4.5f, 0.1f);
}

}  // namespace
}  // namespace holdover
