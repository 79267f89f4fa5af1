// How the picture follows a window that changes size while a scene is open.

#include "engine/render/screen.h"
#include "engine/render/camera.h"
#include "engine/support/engine_test.h"

namespace holdover {
namespace {

using ScreenTest = EngineTest;

// A scene opened on a wide window keeps its shape in whatever the window becomes, as large as it fits, until the next
// scene opens; a window that keeps the shape takes the picture with it.
TEST_F(ScreenTest, APictureKeepsTheShapeItsSceneOpenedOn) {
    open(R"(<object name="Eye"><Camera/></object>)");
    struct Case {
        glm::ivec2 window;
        Vec2 picture;
        glm::ivec2 corner;
    };
    for (const auto& [window, picture, corner] : {
             Case{{1920, 1080}, {1920, 1080}, {0, 0}},
             Case{{900, 800}, {900, 506}, {0, 147}},
             Case{{2000, 720}, {1280, 720}, {360, 0}},
             Case{{1290, 720}, {1290, 720}, {0, 0}},
             Case{{1300, 720}, {1280, 720}, {10, 0}},
             Case{{1, 1}, {1, 1}, {0, 0}},
         }) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        screen::set_window_size(window.x, window.y);
        EXPECT_EQ(screen::size(), picture);
        EXPECT_EQ(screen::picture_corner(), corner);
        EXPECT_EQ(screen::picture_fills_window(), Vec2(window) == picture);
    }

    screen::set_window_size(900, 800);
    EXPECT_NEAR(named("Eye").get<Camera>()->aspect(), 16.0f / 9, 0.01f);
    open(R"(<object name="Eye"><Camera/></object>)");
    EXPECT_EQ(screen::size(), Vec2(900, 800));
    EXPECT_NEAR(named("Eye").get<Camera>()->aspect(), 9.0f / 8, 0.01f);
}

// A window narrower than the narrowest shape shows a picture of that shape, whether the window opens so or a scene
// opens in it; a wider one is filled.
TEST_F(ScreenTest, APictureIsNoNarrowerThanTheNarrowestShape) {
    screen::set_narrowest_shape(4.0f / 3);
    for (const auto& [window, picture] : {std::pair{glm::ivec2(720, 1280), Vec2(720, 540)},
                                          {glm::ivec2(1000, 760), Vec2(1000, 750)},
                                          {glm::ivec2(1024, 768), Vec2(1024, 768)},
                                          {glm::ivec2(2400, 720), Vec2(2400, 720)}}) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        screen::set_size(window.x, window.y);
        EXPECT_EQ(screen::size(), picture);
        screen::set_size(1280, 720);
        screen::set_window_size(window.x, window.y);
        open("");
        EXPECT_EQ(screen::size(), picture);
    }
    screen::set_narrowest_shape(0);
}

// A finger on the black about the picture touches nothing; one that slides onto it stays at the picture's edge.
TEST_F(ScreenTest, PointsOfTheWindowFallOnThePictureOrOnNothing) {
    open("");
    screen::set_window_size(1280, 1000);
    ASSERT_EQ(screen::picture_corner(), glm::ivec2(0, 140));
    struct Case {
        Vec2 window;
        std::optional<Vec2> picture;
        Vec2 nearest;
    };
    for (const auto& [window, picture, nearest] : {
             Case{{640, 500}, Vec2(640, 360), {640, 360}},
             Case{{0, 140}, Vec2(0, 0), {0, 0}},
             Case{{1279.5f, 859.5f}, Vec2(1279.5f, 719.5f), {1279.5f, 719.5f}},
             Case{{640, 139}, std::nullopt, {640, 0}},
             Case{{640, 860}, std::nullopt, {640, 720}},
             Case{{-3, 990}, std::nullopt, {0, 720}},
         }) {
        SCOPED_TRACE(testing::Message() << window.x << ", " << window.y);
        EXPECT_EQ(screen::picture_point(window), picture);
        EXPECT_EQ(screen::nearest_picture_point(window), nearest);
    }
}

}  // namespace
}  // namespace holdover
