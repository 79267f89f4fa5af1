#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/support/game_test.h"

namespace holdover {
namespace {

using BadgesTest = GameTest;

// A disc of 3.4 m on something scaled twice, kept between 3.5% and 9% of the screen's height by whichever view draws
// it larger: the wide view of play, or the scope's narrow one beside it.
TEST_F(BadgesTest, ABadgeKeepsItsSizeOnScreenWithinItsBounds) {
    open_xml(R"(<object name="Eye" tag="MainCamera"><Camera field_of_view="60"/></object>
                <object name="Scope" active="false"><Camera field_of_view="6" depth="1"/></object>
                <object name="Van" scale="2"><object name="Badge">
                  <SpriteRenderer sprite="ui/circle" size="3.4 3.4" billboard="true"/><ApparentSize least="0.035" most="0.09"/>
                </object></object>)");
    Object& badge = object("Badge");
    const float height = static_cast<float>(screen::height());
    struct Case {
        float metres;
        bool scoped;
        float share;  // of the screen's height that the disc covers
    } cases[] = {{20, false, 0.09f}, {80, false, -1}, {400, false, 0.035f}, {150, true, 0.09f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metres);
        object("Van").set_position(Vec3(0, 0, c.metres));
        object("Scope").set_active(c.scoped);
        game().wait(0.05f);
        const Camera& view = *object(c.scoped ? "Scope" : "Eye").get<Camera>();
        const float unscaled = 2 * 3.4f * view.pixels_per_unit_ahead() / c.metres;
        const float drawn = unscaled * badge.local_scale().x;
        if (c.share < 0) {
            EXPECT_FLOAT_EQ(badge.local_scale().x, 1) << "a disc already within its bounds keeps its own size";
        } else {
            EXPECT_NEAR(drawn / height, c.share, 0.002f) << unscaled / height;
        }
    }
}

}  // namespace
}  // namespace holdover
