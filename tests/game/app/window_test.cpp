#include <gtest/gtest.h>

#include "engine/core/fault.h"
#include "playtest/windowed_game.h"
#include "support/temp_folder.h"

namespace holdover {
namespace {

constexpr float kLongestWait = 60;

// A window manager minimises a window by unmapping it. The game stops, and its sound with it, until the window is
// back, and then goes on.
TEST(RealWindow, StopsTheGameAndItsSoundWhileHidden) {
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

}  // namespace
}  // namespace holdover
