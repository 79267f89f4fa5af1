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
    EXPECT_NEAR(object("Own").position().x, -7.8f, 0.01f);
    EXPECT_NEAR(object("Own").local_scale().y, 1.219f, 0.001f);
}

}  // namespace
}  // namespace holdover
