#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/core/fault.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "game/support/game_test.h"
#include "playtest/windowed_game.h"
#include "support/temp_folder.h"

namespace holdover {
namespace {

constexpr float kLongestWait = 60;

// Each test opens the real window on the state of a fresh launch, whatever ran before it in this process.
class RealWindow : public testing::Test {
protected:
    RealWindow() { start_as_a_fresh_launch(); }

    // A 640x360 window whose menu has been up for a second.
    WindowedGame& open_menu() {
        WindowedGame& game = game_.emplace(folder_.path(), 640, 360);
        EXPECT_TRUE(game.run_until("Menu", kLongestWait));
        game.run(1);
        return game;
    }

private:
    const TempFolder folder_;
    std::optional<WindowedGame> game_;
};

// A window manager minimises a window by unmapping it. The game stops, and its sound with it, until the window is
// back, and then goes on.
TEST_F(RealWindow, StopsTheGameAndItsSoundWhileHidden) {
    const TempFolder folder;
    WindowedGame game(folder.path(), 640, 360);
    ASSERT_TRUE(game.run_until("Menu", kLongestWait));
    game.run(0.5f);

    game.hide();
    const WindowedGame::Reading hidden = game.read();
    ASSERT_GT(hidden.sound_seconds, 0) << "the sound never played, so there is nothing to stop";
    game.run(1);
    const WindowedGame::Reading still = game.read();
    EXPECT_TRUE(game.minimised());
    EXPECT_EQ(still.frames, hidden.frames);
    EXPECT_EQ(still.game_seconds, hidden.game_seconds);
    EXPECT_EQ(still.sound_seconds, hidden.sound_seconds);

    game.show();
    game.run(0.5f);
    const WindowedGame::Reading back = game.read();
    EXPECT_GT(back.frames, still.frames);
    EXPECT_GT(back.game_seconds, still.game_seconds);
    EXPECT_GT(back.sound_seconds, still.sound_seconds);
    EXPECT_EQ(fault_count(), 0);
}

// The player's first click once the window is back is a touch, however the window went: with the mouse button up,
// or held, as when a shortcut minimises it in the middle of a drag and the button is let go of while it is hidden.
// A window manager gives a restored window the focus, and the click may follow within a few milliseconds.
TEST_F(RealWindow, TheFirstClickOnceTheWindowIsBackIsATouch) {
    const TempFolder folder;
    WindowedGame game(folder.path(), 640, 360);
    ASSERT_TRUE(game.run_until("Menu", kLongestWait));
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "hidden with the button held" : "hidden with the button up");
        if (held) game.press(400, 300);
        game.hide();
        game.show_and_click(500, 60);

        const auto clicked = [] {
            return std::ranges::any_of(input::all_touches(), [](const Touch& touch) {
                return touch.phase == TouchPhase::Began && touch.position == Vec2(500, 300);
            });
        };
        EXPECT_TRUE(game.run_until(clicked, 1)) << "the click was lost";
        game.run(0.2f);
        EXPECT_TRUE(input::all_touches().empty());
    }
    EXPECT_EQ(fault_count(), 0);
}

// A player who minimises the game with the mouse held on a button has not pressed it: the window hears no lift, and
// the touch it ends is cancelled. The next click on the button presses it.
TEST_F(RealWindow, AButtonHeldAsTheWindowHidesDoesNothing) {
    WindowedGame& game = open_menu();
    const WindowedGame::Pixel levels = game.spot("ShowLevelSelectionPage");
    game.press(levels.x, levels.y);
    game.run(0.3f);
    game.hide();
    game.show();
    game.run(1);
    EXPECT_TRUE(input::all_touches().empty());
    EXPECT_FALSE(game.can_tap("GotoMenuPage")) << "the level page opened";

    game.press(levels.x, levels.y);
    game.release();
    game.run(1);
    EXPECT_TRUE(game.can_tap("GotoMenuPage")) << "the click was lost";
    EXPECT_EQ(fault_count(), 0);
}

// The menu is laid out for the window's shape as it opens. Dragged narrower, the window shows the menu whole, in the
// shape it was laid out for, on black, and a click on one of its buttons presses that button; the next scene fills the
// window.
TEST_F(RealWindow, AWindowThatChangesShapeShowsTheOpenSceneWholeUntilTheNext) {
    WindowedGame& game = open_menu();

    game.resize(480, 360);
    game.run(0.3f);
    EXPECT_EQ(screen::size(), Vec2(480, 270));
    for (const int y : {2, 40, 320, 357}) EXPECT_EQ(game.pixel(240, y), 0u) << "a band at " << y;
    EXPECT_NE(game.pixel(240, 180), 0u) << "the menu is not drawn";
    const WindowedGame::Pixel levels = game.spot("ShowLevelSelectionPage");
    EXPECT_GE(levels.y, 45);
    EXPECT_LT(levels.y, 315);
    game.press(levels.x, levels.y);
    game.release();
    game.run(1);
    EXPECT_TRUE(game.can_tap("GotoMenuPage")) << "the click missed the button";

    const int opened = scene::opened_count();
    scene::load("Menu");
    ASSERT_TRUE(game.run_until([&] { return scene::opened_count() > opened; }, kLongestWait));
    game.run(0.3f);
    EXPECT_EQ(screen::size(), Vec2(480, 360));
    EXPECT_NE(game.pixel(240, 2), 0u) << "the new scene leaves a band";
    EXPECT_EQ(fault_count(), 0);
}

// A click that comes hard on a change of the window's shape, before a frame has run in the new one, lands where the
// window then shows it. Here the window is first letterboxed, so that the gear at the top right lies on the black that
// the window had a moment before.
TEST_F(RealWindow, AClickHardOnAResizeLandsInTheNewShape) {
    WindowedGame& game = open_menu();
    const WindowedGame::Pixel settings = game.spot("ShowSettingspage");
    game.resize(480, 360);
    game.run(0.3f);
    ASSERT_GE(360 - settings.y, screen::picture_corner().y + screen::height()) << "the gear is not above the picture";
    game.resize_and_click(640, 360, settings.x, settings.y);
    EXPECT_TRUE(game.run_until([&] { return game.can_tap("SettingsDown"); }, 1)) << "the click was lost";
    EXPECT_EQ(fault_count(), 0);
}

// Launched without a size, on a display that is not 16:9 (here 4:3, as a tablet's), the first launch spends its first
// second in a window of the display's shape, which then goes full screen; the start-up scene, laid out for that shape,
// fills the screen at once rather than waiting, letterboxed, for the next scene. A later launch is full screen from its
// first frame.
TEST_F(RealWindow, OpensInTheDisplaysShapeAndLaterLaunchesOpenFullScreen) {
    const TempFolder folder;
    const WindowedGame::FullDisplay display{1600, 1200};
    {
        WindowedGame game(folder.path(), display);
        EXPECT_EQ(screen::window_size(), Vec2(960, 720));
        EXPECT_TRUE(screen::picture_fills_window());
        ASSERT_TRUE(game.run_until([] { return screen::window_size() == Vec2(1600, 1200); }, 5))
            << "the first launch never went full screen";
        game.run(0.2f);
        EXPECT_EQ(scene::name(), "Startup");
        EXPECT_TRUE(screen::picture_fills_window()) << "the start-up scene is letterboxed";
        EXPECT_EQ(game.window_on_screen(), (VirtualDisplay::Size{1600, 1200}));
    }

    start_as_a_fresh_launch();
    WindowedGame game(folder.path(), display);
    EXPECT_EQ(screen::window_size(), Vec2(1600, 1200));
    EXPECT_TRUE(screen::picture_fills_window());
    EXPECT_EQ(game.window_on_screen(), (VirtualDisplay::Size{1600, 1200})) << "the window is not as large as it draws";
    EXPECT_EQ(fault_count(), 0);
}

// The task switcher shows the game's own icon, drawn from its sprite: a slate tile with rounded corners, and on it an
// amber ring about an off-white dot.
TEST_F(RealWindow, OffersTheGamesIconToTheTaskSwitcher) {
    const TempFolder folder;
    WindowedGame game(folder.path(), 640, 360);
    const VirtualDisplay::Icon icon = game.icon();
    ASSERT_EQ(icon.width, 128);
    ASSERT_EQ(icon.height, 128);
    // In the sprite's 192 pixels, from the top left.
    const auto at = [&](float x, float y) {
        return icon.argb.at(std::size_t(y * 128 / 192) * 128 + std::size_t(x * 128 / 192));
    };
    EXPECT_EQ(at(2, 2) >> 24, 0u) << "a corner";
    EXPECT_EQ(at(40, 150), 0xff18212bu) << "the tile";
    EXPECT_EQ(at(130, 118), 0xffffb02eu) << "the ring";
    EXPECT_EQ(at(96, 84), 0xffeef0eau) << "the dot";
    EXPECT_EQ(fault_count(), 0);
}

}  // namespace
}  // namespace holdover
