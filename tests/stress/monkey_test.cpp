// Rough play through the whole game. It asserts little: the fixture fails on a fault, and the sanitizers on the rest.

#include <filesystem>

#include "game/state/campaign.h"
#include "game/state/save_data.h"
#include "game/support/game_test.h"
#include "playtest/bot.h"
#include "support/effort.h"
#include "support/sample_server.h"

namespace holdover {
namespace {

using Menu = Options::Menu;

constexpr float kLongestLevel = 400;

// Holds the setup that the stress tests share. Fixtures and tests change it first and call
// launch() last, since the game starts from what is in it by then.
class Stress : public GameTest {
protected:
    Stress() {
        setup.settings.width = 640;
        setup.settings.height = 360;
        setup.saves = {{"Isnotshown", "true"}, {"Earnedcash", "60000"}};
    }

    // Has to come before launch(), as it writes the settings the game starts with. The server
    // belongs to the fixture and so stays up for the whole test.
    void go_online() {
        setup.settings.network = device::NetworkMode::On;
        server_.serve_to(setup.settings.game);
    }

    // In bouts, with a frame drawn and sound mixed after each. Whenever the monkey has got out, `enter` puts it back.
    void let_the_monkey_play(int bouts, const std::function<void()>& enter) {
        // The scene at the time of the call is the one the monkey is kept in, so a caller must
        // already be where it wants the play to happen.
        const std::string cage = scene::name();
        game().open_display();
        for (int bout = 0; bout < bouts; ++bout) {
            // Looked at before a bout and not after, so the last bout may end in another scene.
            if (scene::name() != cage) enter();
            game().monkey(10);
            game().step(true);
            game().listen(0.1f);
        }
    }

private:
    SampleServer server_;
};

// The form of the menu, and whether there is a network.
class EitherMenu : public Stress, public testing::WithParamInterface<std::tuple<Menu, bool>> {
protected:
    void SetUp() override {
        setup.settings.game.menu = std::get<Menu>(GetParam());
        if (std::get<bool>(GetParam())) go_online();
        ASSERT_TRUE(launch().until("Menu", 20));
    }
};

TEST_P(EitherMenu, TheMainRoadLeadsThroughAWinBackToTheMenu) {
    // What to tap if it is there, most urgent first.
    constexpr std::string_view kWayOn[] = {
        "ConsentAccept",          "AdClose",      "ClaimBonus", "Close",   "GotoIngame", "ShowUpgradePage",
        "ShowLevelSelectionPage", "Startmission", "Play",       "Contract"};
    // Leaves as soon as the menu is left; after 30 steps it gives up, and the wait for the level
    // below then fails.
    for (int step = 0; step < 30 && scene::name() == "Menu"; ++step) {
        // The first name in the list that can be tapped wins, so a form or an advert is dealt with
        // before the buttons that lead on.
        const auto next = std::ranges::find_if(kWayOn, [&](std::string_view name) { return game().can_tap(name); });
        if (next != std::end(kWayOn)) game().tap(*next);
        game().wait(3);
    }
    ASSERT_TRUE(game().until("LEVEL0", 10));
    ASSERT_TRUE(Bot(game()).play(kLongestLevel));
    ASSERT_EQ(scene::name(), "Levelcomplete");
    // A second bot finds its way out of the results, from where the game returns to the menu.
    ASSERT_TRUE(Bot(game()).play(60));
    ASSERT_TRUE(game().until("Menu", 10));
    game().wait(6);
    // The win must have been recorded, or the second level would still be locked.
    EXPECT_EQ(campaign::highest_unlocked(), 2);
}

TEST_P(EitherMenu, SurvivesTheMonkey) {
    let_the_monkey_play(short_or_long(4, 40), [] { scene::load("Menu"); });
    // Whatever the monkey bought, it may not have spent more than it had.
    EXPECT_GE(coins(), 0);
}

// Two menus, each with and without a network, make four runs, named from CanvasOffline to
// WorldOnline.
INSTANTIATE_TEST_SUITE_P(Stress, EitherMenu,
                         testing::Combine(testing::Values(Menu::Canvas, Menu::World), testing::Bool()),
                         [](const auto& test) {
                             return std::string(std::get<Menu>(test.param) == Menu::World ? "World" : "Canvas") +
                                    (std::get<bool>(test.param) ? "Online" : "Offline");
                         });

// The others are met on every launch, or need a level to be chosen.
std::vector<std::string> scenes_of_their_own() {
    // The names come from the folder, so a new scene file is tested without being listed here.
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(HOLDOVER_ROOT "/assets/scenes"))
        if (const std::string name = file.path().stem();
            !name.starts_with("LEVEL") && name != "Startup" && name != "Boot" && name != "Menu")
            names.push_back(name);
    // A directory is read in no fixed order; sorting keeps the order of the tests the same
    // everywhere.
    std::ranges::sort(names);
    return names;
}

class EveryScene : public Stress, public testing::WithParamInterface<std::tuple<std::string, bool>> {};

TEST_P(EveryScene, SurvivesTheMonkey) {
    const auto& [name, online] = GetParam();
    if (online) go_online();
    // Tied to the network so that the two runs of a scene cover both outcomes without a third
    // parameter.
    ChecklevelstatusState::Showgroup = online ? ChecklevelstatusState::kWon : ChecklevelstatusState::kLost;
    setup.settings.game.first_scene = name;
    ASSERT_TRUE(launch().until(name, 20));
    let_the_monkey_play(short_or_long(1, 10), [&] { scene::load(name); });
}

INSTANTIATE_TEST_SUITE_P(Stress, EveryScene,
                         testing::Combine(testing::ValuesIn(scenes_of_their_own()), testing::Bool()),
                         [](const auto& test) {
                             return std::get<std::string>(test.param) +
                                    (std::get<bool>(test.param) ? "Online" : "Offline");
                         });

class EveryLayout : public Stress, public testing::WithParamInterface<int> {};

TEST_P(EveryLayout, SurvivesTheBotAndTheMonkey) {
    // Odd levels are played online and even ones offline.
    if (GetParam() % 2 == 1) go_online();
    setup.level = GetParam();
    setup.saves.insert(setup.saves.end(), {{"Knifesavailable", "9"}, {"Bombsavailable", "9"}});
    launch();
    // Several levels share a scene, so any level scene will do here, and its name is kept for
    // coming back.
    ASSERT_TRUE(game().until([] { return scene::name().starts_with("LEVEL"); }, 20));
    const std::string name = scene::name();
    const auto enter = [&] {
        // Starts the level by its number, since loading the scene by name would not say which of
        // its levels is meant.
        start_level_as_in_campaign(GetParam());
        game().until(name, 20);
    };

    // The result is not checked: the level may end won, lost or unfinished.
    Bot(game()).play(static_cast<float>(short_or_long(25, kLongestLevel)));
    // Needed because the monkey is kept in whatever scene is current, which after a finished level
    // would be the wrong one.
    if (scene::name() != name) enter();
    let_the_monkey_play(short_or_long(2, 6), enter);
}

// One of each scene; only ./test --long goes on to the others.
INSTANTIATE_TEST_SUITE_P(Stress, EveryLayout, testing::Values(1, 3, 7, 8, 12, 15), testing::PrintToStringParamName());
// Together with the six above, these 19 cover levels 1 to 25 once each.
INSTANTIATE_TEST_SUITE_P(Long, EveryLayout,
                         testing::Values(2, 4, 5, 6, 9, 10, 11, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace holdover
