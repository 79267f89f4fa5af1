/*
 * Checks how objects are moved, turned and scaled when the screen is wider than the 1280 by 720
 * the scene was laid out for. Each test sets the screen size before opening a small scene, because
 * the fitting is done as the scene starts; one step later the transforms are read back.
 */
#include "game/state/ui_resolution_set.h"
#include "game/support/game_test.h"

namespace holdover {
namespace {

using ScreenFit = GameTest;

TEST_F(ScreenFit, AWiderScreenSpreadsTheListedObjects) {
    setup.settings.width = 2340;
    setup.settings.height = 1080;
    open_xml(R"(<object tag="MainCamera"><Camera orthographic="true"/>
                  <UIResolutionSet DefaultRes="1280 720"><fit MainObject="Listed" Multiply="0.2"/></UIResolutionSet>
                </object>
                <object name="Listed" position="5 1 0"/>
                <object name="Own" position="-6.4 0 0"><adjustToScreen scalexy="true"/></object>)")
        .step();
    EXPECT_NEAR(object("Listed").position().x, 5.09f, 0.01f);
    EXPECT_EQ(object("Listed").position().y, 1);
    // The screen's aspect is 2340/1080 against 1280/720, a ratio of about 1.219, and -6.4 times
    // that is -7.8.
    EXPECT_NEAR(object("Own").position().x, -7.8f, 0.01f);
    EXPECT_NEAR(object("Own").local_scale().y, 1.219f, 0.001f);
}

// A turn past the vertical reads back as other angles, and the second axis is changed on those.
TEST_F(ScreenFit, AxesOfATurnAreFittedOneAfterAnother) {
    setup.settings.width = 2560;
    setup.settings.height = 720;
    open_xml(R"(<object tag="MainCamera"><Camera orthographic="true"/>
                  <UIResolutionSet DefaultRes="1280 720">
                    <fit MainObject="Turned" transformPropery="ROTATION" direction="XY"/>
                    <fit MainObject="Sized" transformPropery="SCALE" direction="XYZ" Multiply="0.5"/>
                  </UIResolutionSet>
                </object>
                <object name="Turned" rotation="50 20 0"/>
                <object name="Sized" scale="1 2 3"/>)")
        .step();
    ASSERT_NEAR(UIResolutionSet::Multiplier, 2, 0.001f);
    const Vec3 turn = object("Turned").local_euler();
    // The multiplier of 2 turns x from 50 to 100, which reads back as 80, 200, 180. Doubling that
    // y gives 400, which is 40.
    EXPECT_NEAR(turn.x, 80, 0.01f);
    EXPECT_NEAR(turn.y, 40, 0.01f);
    EXPECT_NEAR(turn.z, 180, 0.01f);
    // With Multiply at 0.5 only half of the extra width counts: 1 + (2 - 1) * 0.5 = 1.5 times each
    // axis.
    EXPECT_NEAR(distance(object("Sized").local_scale(), Vec3(1.5f, 3, 4.5f)), 0, 0.001f);
}

}  // namespace
}  // namespace holdover
