/*
 * Drives the game from launch to the menu, a result screen or an ad for the service tests. The
 * ASSERT checks in these helpers leave just the helper, so the calling test goes on after a
 * failure.
 */
#include "game/services/services_test.h"

#include <sys/wait.h>
#include <unistd.h>

namespace holdover {

ServicesTest::ServicesTest() {
    setup.settings.network = device::NetworkMode::On;
}

void ServicesTest::reach_menu() {
    launch().wait(0.2f);
    if (game().can_tap("ConsentAccept")) {
        // Too late for the app-open ad.
        game().wait(1.5f);
        game().tap("ConsentAccept");
    }
    ASSERT_TRUE(game().until("Menu", 30));
    game().wait(0.1f);
}

void ServicesTest::show_result(int level, bool won) {
    LevelselectionState::Selectedlevel = level;
    ChecklevelstatusState::Showgroup = won ? ChecklevelstatusState::kWon : ChecklevelstatusState::kLost;
    scene::load("Levelcomplete");
    game().wait(0.6f);
}

void ServicesTest::press(std::string_view button) {
    ASSERT_TRUE(game().until([&] { return game().can_tap(button); }, 10)) << button;
    game().wait(0.6f);
    game().tap(button);
}

void ServicesTest::watch(std::string_view button, float seconds) {
    press(button);
    game().wait(seconds);
    game().tap("AdClose");
}

bool ServicesTest::opens(std::string_view name, float within) {
    const Object& popup = object(name);
    return game().until([&] { return popup.is_active(); }, within).has_value();
}

void ServicesTest::launch_on(const std::string& date, const std::function<void()>& play) {
    SCOPED_TRACE(date);
    // Text still buffered at the fork would be printed by both processes.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        setup.now = wall_clock::parse(date);
        EXPECT_NO_THROW(play());
        // _exit skips the framework's own teardown and the flushing of stdout, so both are done by
        // hand. The exit code carries the child's failures to the parent, where a crash also gives
        // a status other than 0.
        TearDown();
        std::fflush(stdout);
        _exit(HasFailure());
    }
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
}

}  // namespace holdover
