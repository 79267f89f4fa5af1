#include "game/state/result_screen.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/frame.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "game/state/campaign.h"
#include "game/state/lives.h"
#include "game/state/save_data.h"
#include "game/state/ui_resolution_set.h"
#include "game/support/game_test.h"
#include "game/support/world_buttons.h"

namespace holdover {
namespace {

class ResultScreen : public GameTest {
protected:
    void finish(const char* outcome, int level, int unlocked, float seconds = 4) {
        setup.saves = {{"UnlockedL", std::to_string(unlocked)}, {"GameLifes", "5"}, {"Failcount", "2"}};
        Checklevelstatus::Showgroup = outcome;
        Checklevelstatus::remainingDuration = 125;
        LevelselectionState::Selectedlevel = level;
        open("Levelcomplete").wait(seconds);
    }

    Object& shown(std::string_view name) {
        for (const ObjectRef& found : game().find(name))
            if (found->is_active()) return *found;
        throw std::runtime_error("nothing shown is named " + std::string(name));
    }

    // Taps the control and tells whether it swells in answer. The screen's buttons make no sound of their own.
    bool punched_by_tap(const char* name) {
        Object& button = shown(name);
        game().tap(name);
        EXPECT_FALSE(button.get<AudioSource>()->is_playing()) << name;
        return tween::is_tweening(button);
    }
};

TEST_F(ResultScreen, WinningTheNewestLevelPaysAndUnlocksTheNext) {
    finish(Checklevelstatus::kWon, 4, 4);
    EXPECT_EQ(coins(), 100 + campaign::level_info(4).reward);
    EXPECT_EQ(save::get_int("UnlockedL"), 5);
    EXPECT_EQ(saved_lives(), 6);
    EXPECT_EQ(save::get_int("Failcount"), 0);
    EXPECT_TRUE(game().shows("2 : 5"));
    EXPECT_TRUE(game().shows(std::to_string(coins())));

    game().tap("Continue");
    game().tap("Continue");
    EXPECT_TRUE(game().until("Menu", 3));
}

TEST_F(ResultScreen, OnTheWinPanelOnlyTheWaysOutArePunched) {
    finish(Checklevelstatus::kWon, 4, 4);
    for (const auto& [name, punched] :
         {std::pair{"DoubleReward", false}, {"Watchvideobutton", false}, {"Quit", true}, {"Continue", true}})
        EXPECT_EQ(punched_by_tap(name), punched) << name;
    EXPECT_TRUE(game().until("Menu", 3));
}

TEST_F(ResultScreen, TheRetryIsPressedInAndThenPunchedOut) {
    finish(Checklevelstatus::kLost, 3, 3);
    for (const char* name : {"Skip_N", "Watchvideobutton"}) EXPECT_FALSE(punched_by_tap(name)) << name;
    EXPECT_TRUE(punched_by_tap("FContinue"));
    // The short punch took the long press over, so both are done well before the press alone would be.
    game().wait(0.2f);
    EXPECT_FALSE(tween::is_tweening(shown("FContinue")));
    EXPECT_EQ(shown("FContinue").local_scale(), Vec3(1));
}

TEST_F(ResultScreen, AReplayUnlocksNothing) {
    finish(Checklevelstatus::kWon, 2, 7);
    EXPECT_EQ(save::get_int("UnlockedL"), 7);
}

TEST_F(ResultScreen, AFailureIsCountedAndMayBeSkippedOnTheNewestLevel) {
    finish(Checklevelstatus::kLost, 3, 3);
    EXPECT_EQ(save::get_int("Failcount"), 3);
    EXPECT_EQ(coins(), 100);
    EXPECT_TRUE(game().can_tap("Skip_N"));
    EXPECT_FALSE(game().can_tap("Continue"));
}

TEST_F(ResultScreen, AnOlderLevelCannotBeSkipped) {
    finish(Checklevelstatus::kLost, 3, 5);
    EXPECT_FALSE(game().can_tap("Skip_N"));
}

// Without the skip the row under the failure panel closes up, as the win panel's row has no hole: the retry stays at
// the right, and the others keep their spacing up to it.
TEST_F(ResultScreen, WithoutTheSkipTheFailRowHasNoHole) {
    finish(Checklevelstatus::kLost, 3, 5);
    std::vector<Rect> row;
    for (const char* name : {"Quit", "Watchvideobutton", "FContinue"}) {
        EXPECT_TRUE(game().can_tap(name)) << name;
        const auto rect = screen_rect(*shown(name).get<BoxCollider>());
        ASSERT_TRUE(rect) << name;
        row.push_back(*rect);
    }
    const auto gap = [&](int i) { return row[i + 1].x - (row[i].x + row[i].width); };
    EXPECT_GT(gap(0), 0);
    EXPECT_NEAR(gap(1), gap(0), 2);
}

TEST_F(ResultScreen, WithoutAnOutcomeNothingIsShownOrGranted) {
    finish("Level", 4, 4);
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(save::get_int("UnlockedL"), 4);
    EXPECT_EQ(saved_lives(), 5);
    EXPECT_EQ(save::get_int("Failcount"), 2);
    for (const char* control : {"Continue", "FContinue", "Quit", "Levelcontinue"})
        EXPECT_FALSE(game().can_tap(control)) << control;
}

TEST_F(ResultScreen, TapsWaitForAnOpenPopupAndQuitLeavesForTheMenuPage) {
    finish(Checklevelstatus::kLost, 3, 3);
    CheckforcanvasobjectsState::IsPopupopened = true;
    game().tap("Quit");
    game().wait(2);
    EXPECT_EQ(scene::name(), "Levelcomplete");
    EXPECT_TRUE(UpgradepageState::Isfromlevel);

    CheckforcanvasobjectsState::IsPopupopened = false;
    game().tap("Quit");
    EXPECT_FALSE(UpgradepageState::Isfromlevel);
    EXPECT_TRUE(game().until("Menu", 3));
}

// A tap on a way out leaves a second later; the music is on its way down by then instead of being cut off mid-bar.
TEST_F(ResultScreen, TheMusicFadesOutBeforeTheScreenGoes) {
    finish(Checklevelstatus::kWon, 3, 3, 6);
    const float playing = game().listen(0.5f);
    ASSERT_GT(playing, 0.02f);
    game().tap("Continue");
    ASSERT_TRUE(Checklevelstatus::Obj->is_leaving());
    game().wait(0.7f);
    EXPECT_LT(game().listen(0.2f), playing / 2);
    EXPECT_EQ(scene::name(), "Levelcomplete");
    EXPECT_TRUE(game().until("Menu", 3));
}

struct CoinButton {
    const char* outcome;
    float sets_out;
};

void PrintTo(const CoinButton& shown, std::ostream* out) {
    *out << shown.outcome;
}

class ResultCoins : public ResultScreen, public testing::WithParamInterface<CoinButton> {};

// The coin button waits off screen until the panel has built up, and then comes to the same corner of a wider screen.
TEST_P(ResultCoins, TheCoinButtonSlidesInOnceThePanelHasBuiltUp) {
    setup.settings.width = 2340;
    setup.settings.height = 1080;
    finish(GetParam().outcome, 3, 3, GetParam().sets_out - 0.05f);
    const Object& button = object("Cashbtn");
    const float waiting = button.position().x;
    EXPECT_GT(waiting, 9);
    game().wait(0.1f);
    EXPECT_LT(button.position().x, waiting);
    game().wait(0.5f);
    EXPECT_NEAR(button.position().x, 4.61f * UIResolutionSet::Multiplier, 0.01f);
    EXPECT_NEAR(UIResolutionSet::Multiplier, 1.219f, 0.001f);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ResultCoins,
                         testing::Values(CoinButton{Checklevelstatus::kWon, 3},
                                         CoinButton{Checklevelstatus::kLost, 2}));

// The development keys step through the levels' victory pictures; a step past either end changes no picture.
TEST_F(ResultScreen, TheArrowKeysStepThroughTheVictoryPictures) {
    finish(Checklevelstatus::kWon, 1, 1);
    input::allow_development_keys(true);
    const auto picture = [&] { return object("Character").get<SpriteRenderer>()->sprite; };
    const auto task_of = [](int level) { return Asset<Sprite>::named(campaign::level_info(level).task_icon); };
    const Asset<Sprite> placed = picture();
    ASSERT_NE(placed, task_of(1));

    game().key(Key::Down);
    EXPECT_EQ(LevelselectionState::Selectedlevel, 0);
    EXPECT_EQ(picture(), placed);
    // Up let go in the frame in which Down goes down: the two steps cancel out.
    input::press_key(Key::Up);
    game().step();
    input::release_key(Key::Up);
    input::press_key(Key::Down);
    game().step();
    input::release_key(Key::Down);
    game().step();
    EXPECT_EQ(LevelselectionState::Selectedlevel, 0);
    EXPECT_EQ(picture(), placed);

    game().key(Key::Up);
    EXPECT_EQ(LevelselectionState::Selectedlevel, 1);
    EXPECT_EQ(picture(), task_of(1));
}

// The victory page's continue pays again, and what it pays is the played level's reward even after the development
// keys have stepped the selection on.
TEST_F(ResultScreen, ThePaymentFollowsThePlayedLevelNotTheSteppedOne) {
    finish(Checklevelstatus::kWon, 4, 4);
    input::allow_development_keys(true);
    const int reward = campaign::level_info(4).reward;
    ASSERT_NE(reward, campaign::level_info(5).reward);

    game().key(Key::Up);
    ASSERT_EQ(LevelselectionState::Selectedlevel, 5);
    object("Screen").get<Checklevelstatus>()->VictoryContinue();
    EXPECT_EQ(coins(), 100 + 2 * reward);
    EXPECT_EQ(object("Assignaccuracytext").get<TextMesh>()->text, std::to_string(reward));
}

// The distance in screen pixels, up to `reach`, from any pixel that hiding `shown` changes to the nearest one that
// hiding `other` as well changes further: how far apart the two are drawn.
int drawn_apart(Object& shown, Object& other, int reach) {
    const frame::Picture both = frame::capture();
    shown.set_active(false);
    const frame::Picture without_one = frame::capture();
    other.set_active(false);
    const frame::Picture without_either = frame::capture();
    shown.set_active(true);
    other.set_active(true);
    const auto differ = [](const frame::Picture& one, const frame::Picture& two, std::size_t pixel) {
        for (int channel = 0; channel < 3; ++channel)
            if (std::abs(one.rgba[4 * pixel + channel] - two.rgba[4 * pixel + channel]) > 24) return true;
        return false;
    };
    const int width = both.width, height = both.height;
    std::vector<bool> of_other(static_cast<std::size_t>(width * height));
    for (std::size_t pixel = 0; pixel < of_other.size(); ++pixel)
        of_other[pixel] = differ(without_one, without_either, pixel);
    int nearest = reach;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!differ(both, without_one, static_cast<std::size_t>(y * width + x))) continue;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int at_x = x + dx, at_y = y + dy;
                    if (at_x < 0 || at_y < 0 || at_x >= width || at_y >= height) continue;
                    if (!of_other[static_cast<std::size_t>(at_y * width + at_x)]) continue;
                    nearest = std::min(nearest, static_cast<int>(std::sqrt(dx * dx + dy * dy)));
                }
        }
    return nearest;
}

class ResultGuns : public ResultScreen, public testing::WithParamInterface<int> {};

// Each gun's name on the result screen stands clear of its picture, on a tablet's screen and a phone's. The magazines
// of the Badger and the Wraith, behind their grips, reach down into the corner where the name is written: the Wraith's
// tip stood 6 pixels from its name, where the other guns keep 9 or more.
TEST_P(ResultGuns, EveryGunsNameStandsClearOfItsPicture) {
    setup.settings.width = GetParam();
    setup.settings.height = 720;
    setup.saves = {{"UnlockedL", "38"}, {"Snippergunsunlocked", "111111"}, {"Assaultgunsunlocked", "111111"}};
    Checklevelstatus::Showgroup = Checklevelstatus::kWon;
    LevelselectionState::Selectedlevel = 38;
    open("Levelcomplete");
    game().open_display();
    for (int number = 1; number <= 6; ++number) {
        UpgradepageState::Selectedassaultgun = number;
        UpgradepageState::Selectedsnipergun = number + 6;
        scene::load("Levelcomplete");
        game().wait(4);
        for (const char* card : {"gun1", "gun2"}) {
            Object& gun = shown(card);
            Object& name = *gun.child("Name");
            SCOPED_TRACE(name.get<TextMesh>()->text);
            EXPECT_GE(drawn_apart(name, *gun.child("Picture"), 12), 8);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FromTabletToPhone, ResultGuns, testing::Values(960, 1280, 1600));

}  // namespace
}  // namespace holdover
