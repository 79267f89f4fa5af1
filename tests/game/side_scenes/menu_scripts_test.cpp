/*
 * Checks the old menu's buttons and a handful of decorative scripts, mostly on tiny scenes written
 * inline. The expected numbers come from sampling at chosen moments, so a change to a wait or a
 * speed changes them too.
 */
#include "engine/render/text.h"
#include "game/combat/player.h"
#include "game/combat/weapon_set.h"
#include "game/state/shared_state.h"
#include "game/support/game_test.h"

namespace holdover {
namespace {

using OldMenu = GameTest;
using Decorations = GameTest;

TEST_F(OldMenu, OpensAPlayableLevelOfTheChosenScene) {
    open("OldMenu").wait(0.1f);
    // While a popup is open, a tap on a weapon must do nothing, so Snipersilent is still 0 below.
    CheckforcanvasobjectsState::IsPopupopened = true;
    game().tap("Sniper");
    CheckforcanvasobjectsState::IsPopupopened = false;
    game().tap("Assault");
    EXPECT_EQ(Weaponmanager::Snipersilent, 0);
    EXPECT_EQ(Weaponmanager::Assaultsilent, 1);

    game().tap("Leve2");
    EXPECT_EQ(object("Leve2").get<TextMesh>()->color, (Color{0, 1, 0, 1}));
    game().tap("Go");
    ASSERT_TRUE(game().until("LEVEL2", 10));
    game().wait(6);
    EXPECT_TRUE(scene::find_first<Player>());
}

TEST_F(Decorations, APressShrinksAndGreysUntilItEndsAnywhere) {
    open_xml(R"(<object name="Eye" position="0 0 -9"><Camera/></object>
        <object name="Key" scale="2"><SpriteRenderer/><BoxCollider/><ClickButtonEffect/></object>)");
    const Color& color = object("Key").get<Renderer>()->color;
    // The finger lifts once over the key and once far from it, and both must restore the scale and
    // the colour.
    for (const Vec2& lifted_at : {Vec2(640, 360), Vec2(20, 20)}) {
        game().down(0, {640, 360});
        game().wait(0.4f);
        EXPECT_GT(std::abs(object("Key").local_scale().x - 1.8f), 0.01f) << "a punch follows the shrink";
        game().wait(0.6f);
        EXPECT_NEAR(object("Key").local_scale().x, 1.8f, 0.001f);
        EXPECT_FLOAT_EQ(color.g, 0.5f);
        game().move(0, lifted_at);
        game().up(0);
        game().wait(0.4f);
        EXPECT_NEAR(object("Key").local_scale().x, 2, 0.001f);
        EXPECT_EQ(color, Color());
    }
}

TEST_F(Decorations, ASwingRestsBetweenTurnsAndStartsOverWhenEnabled) {
    open_xml(R"(<object name="Sign"><Rotateobj Value1="30" Value2="-30" Timevalue="1"/></object>)");
    const auto yaw_after = [&](float seconds) {
        game().wait(seconds);
        return signed_angle(object("Sign").euler().y);
    };
    // The samples fall in the rests between turns. The values are added to the current angle: 30,
    // then back to 0, then 30 again.
    EXPECT_NEAR(yaw_after(1.4f), 30, 0.01f);
    EXPECT_NEAR(yaw_after(1.3f), 0, 0.01f);
    EXPECT_NEAR(yaw_after(1.6f), 30, 0.01f);
    object("Sign").set_active(false);
    object("Sign").set_active(true);
    // Enabling starts over with Value1 from where the sign stands, so 30 and 30 make 60.
    EXPECT_NEAR(yaw_after(1.2f), 60, 0.01f);
}

TEST_F(Decorations, ThePathWrapsAndStandsStillInAPause) {
    open_xml(R"(<each name="B; C; D"><object name="{name}" position="0 0 {500 + i}"/></each>
        <object name="A" position="3 0 0.12"><LoopingPath path2="B" path3="C" path4="D"/></object>)");
    // One step moves the pieces back by 0.15. That takes A from 0.12 to below zero, so it jumps to
    // 1636, while D goes from 502 to 501.85.
    ASSERT_TRUE(game().until([&] { return object("A").position() == Vec3(3, 0, 1636); }, 0.1f));
    EXPECT_NEAR(object("D").position().z, 501.85f, 0.001f);
    game_time::set_scale(0);
    game().wait(0.5f);
    EXPECT_EQ(object("A").position().z, 1636);
}

TEST_F(Decorations, TheOrbitStaysShrunkAfterAnObstacle) {
    open_xml(R"(<object name="Hub"/><object name="Wall" position="0 0 -2.5"><BoxCollider/></object>
        <object name="Eye" position="0 0 -5"><Mouseorbit target="Hub" distance="4"/></object>)")
        .step();
    // With the wall gone the distance stays at the 2 it was cut to, not the 4 asked for. The wheel
    // then lengthens it from there, half a unit for each unit turned.
    object("Wall").set_active(false);
    game().wait(0.2f);
    EXPECT_NEAR(object("Eye").position().z, -2, 0.01f);
    input::turn_wheel(-2);
    game().step();
    EXPECT_NEAR(object("Eye").position().z, -3, 0.01f);
    game().drag({640, 700}, {640, 20});
    // The drag is long enough to run into the limit of the pitch.
    EXPECT_NEAR(object("Eye").euler().x, 80, 0.01f);
}

}  // namespace
}  // namespace holdover
