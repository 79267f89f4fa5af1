/*
 * Boots the game with a level file of its own and a local server that offers another, and checks
 * which of the two is in use in the end. The timer of the only level marks the source. Each answer
 * listed at the bottom is one run, and all but the sound one must leave the built-in file in use.
 */
#include "game/state/level_data.h"
#include "game/support/game_test.h"
#include "platform/http.h"
#include "support/http_server.h"

namespace holdover {
namespace {

constexpr int kBuiltInTimer = 111;
constexpr int kDownloadedTimer = 222;

std::string level_data(int timer) {
    return R"(<Levels><Level1 Timervalue=")" + std::to_string(timer) + R"("/></Levels>)";
}

struct Download {
    const char* name;
    HttpServer::Answer answer;
    int timer_used;
};

void PrintTo(const Download& download, std::ostream* out) {
    *out << download.name;
}

class Boot : public GameTest, public testing::WithParamInterface<Download> {};

TEST_P(Boot, UsesTheDownloadOnlyIfItIsLevelData) {
    const Download& download = GetParam();
    folder.write("assets/Levelsdata.xml", level_data(kBuiltInTimer));
    folder.write("assets/scenes/Startup.xml", R"(<scene><include file="scenes/Boot"/></scene>)");
    folder.write("assets/scenes/Empty.xml", "<scene/>");
    HttpServer server;
    server.serve("/data/Levelsdata2.xml", download.answer);
    setup.assets = folder / "assets";
    setup.settings.network = device::NetworkMode::On;
    setup.settings.game.first_scene = "Empty";
    setup.settings.game.level_data_url = server.url("/data");

    const auto seconds = launch().until("Empty", 15);
    ASSERT_TRUE(seconds);
    // Only the answer that hangs costs 10 seconds or more, and the game gives it up before 11.
    EXPECT_EQ(*seconds >= 10, download.answer.hangs) << *seconds << " s";
    EXPECT_LT(*seconds, 11);
    EXPECT_EQ(server.requests("/data/Levelsdata2.xml"), 1);
    // The request that hung must be gone too, not just ignored.
    EXPECT_EQ(http::requests_in_flight(), 0);

    ASSERT_TRUE(LeveltargetState::xmlDoc);
    // Zero matches neither file, so an attribute that was not read fails the test.
    int timer = 0;
    level_record(1)->read("Timervalue", timer);
    EXPECT_EQ(timer, download.timer_used);
}

// NotFound has sound level data in its body, so only the status can rule it out. NoLevels is
// well-formed but holds no level.
INSTANTIATE_TEST_SUITE_P(Answers, Boot,
                         testing::Values(Download{"Good", {level_data(kDownloadedTimer)}, kDownloadedTimer},
                                         Download{"NotFound", {level_data(kDownloadedTimer), 404}, kBuiltInTimer},
                                         Download{"Garbage", {"\x89PNG<<<"}, kBuiltInTimer},
                                         Download{"LoginPage", {"<html><body>Log in</body></html>"}, kBuiltInTimer},
                                         Download{"NoLevels", {"<Levels/>"}, kBuiltInTimer},
                                         Download{"Hang", {.hangs = true}, kBuiltInTimer}));

}  // namespace
}  // namespace holdover
