#include <fmt/core.h>
#include <optional>

#include "engine/audio/audio.h"
#include "engine/render/frame.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/widgets.h"
#include "game/menu_canvas/menu_widgets.h"
#include "game/menu_canvas/menuscript.h"
#include "game/state/campaign.h"
#include "game/state/level_data.h"
#include "game/state/lives.h"
#include "menu_test.h"
#include "playtest/bot.h"

namespace holdover {
namespace {

TEST_F(MenuTest, AFreshGameLeadsThroughLevelOneAndBack) {
    ASSERT_TRUE(launch().until("Menu", 20));
    game().wait(1);
    press({"ShowLevelSelectionPage"});
    EXPECT_FALSE(game().can_tap("ClickedOnUnlockedLevel2"));
    press({"ShowUpgradePage"});
    start_level();
    EXPECT_EQ(saved_lives(), 9);

    ASSERT_TRUE(Bot(game()).play(240));
    game().wait(12);
    press({"Continue"});
    ASSERT_TRUE(game().until("Menu", 10));
    game().wait(1);
    EXPECT_TRUE(game().can_tap("ClickedOnUnlockedLevel2"));
    EXPECT_TRUE(game().shows("LEVEL 2"));
    EXPECT_LT(distance(object("MenuCamera").position(), tween::path("Path1").back()), 0.01f) << "no second flight";
}

// A finger lost on a button, as when the window hides under it, presses nothing; the next tap does.
TEST_F(MenuTest, AButtonHeldAsTheWindowHidesDoesNothing) {
    open("Menu").wait(1);
    game().down(0, game().spot("ShowLevelSelectionPage"));
    game().wait(0.3f);
    game().cancel(0);
    game().wait(0.5f);
    EXPECT_FALSE(game().can_tap("GotoMenuPage"));
    press({"ShowLevelSelectionPage"});
    EXPECT_TRUE(game().can_tap("GotoMenuPage"));
}

TEST_F(MenuTest, WithNoLifeLeftTheLivesPageOpensUntilOneComesBack) {
    setup.saves = {{"GameLifes", "0"},
                   {"CounterTime", wall_clock::to_text(*setup.now - CountTimer::TimeToGetLife + 10)}};
    open_weapons_page();
    press({"GotoIngame"});
    EXPECT_TRUE(game().can_tap("Watchvideobuttonclicked"));
    EXPECT_TRUE(game().shows("00 : 0"));

    game().wait(10);
    EXPECT_TRUE(object("Full").child("Life0")->is_active());
    EXPECT_FALSE(object("Full").child("Life1")->is_active());
    press({"Hidepage"});
    start_level();
    EXPECT_EQ(saved_lives(), 0);
}

TEST_F(MenuTest, PlayOpensTheTutorialOnAFirstRun) {
    open("Menu").wait(1);
    game().tap("StartTutorial");
    ASSERT_TRUE(game().until("Loading", 2));
    EXPECT_EQ(LoadingState::Levelname, "Helplevel1");
}

TEST_F(MenuTest, PlayOpensTheLevelPageOnceTheTutorialsAreDone) {
    setup.saves = {{"Isnotshown", "true"}, {"UnlockedL", "4"}};
    open("Menu").wait(1);
    EXPECT_FALSE(game().can_tap("StartTutorial"));
    press({"ShowLevelSelectionPage", "ClickedOnUnlockedLevel3", "CloseLevelSelpopup"});
    EXPECT_EQ(LevelselectionState::Selectedlevel, 3);
    EXPECT_EQ(LevelselectionState::Selectedthemenumber, 1);
    EXPECT_GT(game().listen(2), 0.02f) << "the music is back after the popup's sound";
}

// A level's popup sounds alone; the music it silenced comes back as a rise, not as a jump mid-phrase.
TEST_F(MenuTest, TheLevelPagesMusicRisesBackAfterAPopupsSound) {
    setup.saves = {{"Isnotshown", "true"}, {"UnlockedL", "4"}};
    open("Menu").wait(1);
    press({"ShowLevelSelectionPage"});
    const float music = game().listen(1);
    ASSERT_GT(music, 0.02f);
    game().tap("ClickedOnUnlockedLevel3");
    game().wait(AudioClip::load("ui/popup")->length() + 0.05f);
    EXPECT_LT(game().listen(0.1f), music / 2) << "the music is back at once";
    EXPECT_GT(game().listen(1), music / 2);
}

TEST_F(MenuTest, TheHubsLoadoutLeadsIntoTheNewestLevel) {
    setup.saves = {{"Isnotshown", "true"}, {"UnlockedL", "7"}};
    open("Menu").wait(1);
    press({"ShowUpgradepage", "GotoIngame"});
    EXPECT_TRUE(game().until("LEVEL2", 5));
    EXPECT_EQ(LevelselectionState::Selectedlevel, 7);
}

TEST_F(MenuTest, TheBackKeyClosesOneThingAtATimeBeforeItOffersToQuit) {
    ASSERT_TRUE(launch().until("Menu", 20));
    game().wait(1);
    press({"ShowUpgradepage", "ShowMeleeset", "ShowGranadepage", "ShowSettingspage", "EnableSetnow1"});
    for (const char* closed : {"Help", "SettingsPage", "Granadesscript", "WeaponsPage", "Briefing", "LevelPage"}) {
        const auto is_open = [&] {
            return std::ranges::any_of(game().find(closed), [](ObjectRef each) { return each->is_active(); });
        };
        EXPECT_TRUE(is_open()) << closed;
        game().key(Key::Back);
        game().wait(0.5f);
        EXPECT_FALSE(is_open() || game().can_tap("NoClick")) << closed;
    }
    game().key(Key::Back);
    EXPECT_TRUE(game().can_tap("NoClick"));
}

TEST_F(MenuTest, TheLevelPageOpensWithTheCurrentLevelInView) {
    open("Menu").wait(1);
    for (const int width : {960, 1280, 1600})
        for (const int unlocked : {1, 4, 5, 9, 37, 99, 100, 101}) {
            SCOPED_TRACE(fmt::format("{} at {}", unlocked, width));
            const int level = std::min(unlocked, campaign::kLevelCount);
            screen::set_size(width, 720);
            save::set_int("UnlockedL", unlocked);
            press({"ShowLevelSelectionPage"});
            const auto tile = ui::visible_rect(object(fmt::format("ClickedOnUnlockedLevel{}", level)));
            ASSERT_TRUE(tile);
            EXPECT_NEAR(tile->width, tile->height, 1) << "it is cut off";
            EXPECT_EQ(LevelselectionState::Selectedlevel, level);
            press({"GotoMenuPage"});
        }
}

int capital_height(const frame::Picture& picture, Object& label) {
    return tallest_ink_run(picture, ui::placement_of(label)->bounds());
}

TEST_F(MenuTest, TheBriefingSetsOrdersAgainstTwoNamedMenAsLargeAsItsHint) {
    setup.saves = {{"UnlockedL", "24"}};
    open("Menu").wait(1);
    press({"ShowLevelSelectionPage"});
    game().wait(1);
    ASSERT_TRUE(game().shows("ELIMINATE ORVEK THE ELDER AND TAZRIN THE YOUNGER"));
    game().open_display();
    const frame::Picture picture = frame::capture();
    const int hint = capital_height(picture, object("Find"));
    EXPECT_GT(hint, 20);
    EXPECT_GE(capital_height(picture, object("Kill")), hint - 1);
}

// How many pixels right of the coin the amber ink of its price begins, along the coin's middle.
int gap_after_coin(const frame::Picture& picture, Object& coin) {
    const Rect rect = ui::placement_of(coin)->bounds();
    const int y = static_cast<int>(rect.y + rect.height / 2);
    const int start = static_cast<int>(rect.x + rect.width) + 1;
    for (int x = start; x < picture.width; ++x) {
        const std::uint8_t* rgba = &picture.rgba[4 * ((picture.height - 1 - y) * picture.width + x)];
        if (rgba[0] > 200 && rgba[1] > 120 && rgba[2] < 120) return x - start;
    }
    return picture.width;
}

// The upgrade buttons grow with the screen's width, and the price keeps to their middle.
TEST_F(MenuTest, AnUpgradesPriceStaysBesideItsCoinOnAWiderScreen) {
    setup.saves = {{"Earnedcash", "100000"}};
    open_weapons_page();
    const auto gaps = [&](int width) {
        screen::set_size(width, 720);
        game().wait(0.5f);
        game().open_display();
        const frame::Picture picture = frame::capture();
        std::vector<int> found;
        for (int i = 0; i < 3; ++i)
            found.push_back(gap_after_coin(picture, *object(fmt::format("ItemUpgradepurchase{}", i)).child("Icon")));
        return found;
    };
    const std::vector<int> usual = gaps(1280);
    for (const int width : {1560, 1600}) {
        const std::vector<int> wide = gaps(width);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GT(usual[i], 0) << i;
            EXPECT_LE(wide[i], usual[i] + 4) << "upgrade " << i << " at " << width;
        }
    }
}

TEST_F(MenuTest, TheHintLeadsToAStrongerGun) {
    struct Case {
        int level, health;
        // Null if no hint is due.
        const char* gun;
    };
    const Case cases[] = {{10, 61, "LYNX"},   {10, 60, nullptr},  {11, 500, nullptr},  {14, 57, "MARTEN"},
                          {35, 90, "OSPREY"}, {48, 90, "BADGER"}, {89, 500, "BREAKER"}};
    open("Menu").wait(1);
    press({"ShowLevelSelectionPage"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LeveltargetState::xmlDoc =
            LevelData::parse(fmt::format("<Levels><Level{} Dynamichealth='{}'/></Levels>", c.level, c.health));
        save::set_int("UnlockedL", c.level);
        press({"GotoMenuPage", "ShowLevelSelectionPage", "ShowUpgradePage"});
        EXPECT_TRUE(game().shows(fmt::format("DAMAGE : {}", c.health)));
        ASSERT_EQ(game().can_tap("ShowRecommendedGun"), c.gun != nullptr);
        if (c.gun) {
            press({"ShowRecommendedGun"});
            EXPECT_TRUE(game().shows(c.gun) && game().can_tap("BuyItem"));
        }
        press({"GotoLevelselection"});
    }
}

// On the loadout the red of a price that the player is short of marks nothing else: the level's enemy strength, in
// that red beside START, read as a warning.
TEST_F(MenuTest, OnTheLoadoutOnlyAPriceTooHighIsRed) {
    setup.saves = {{"Earnedcash", "0"}};
    open_weapons_page();
    const auto rgb = [](const Tinted& drawn) { return Color{drawn.color.r, drawn.color.g, drawn.color.b}; };
    std::optional<Color> short_of;
    for (const Ref<PriceTag>& price : scene::find_all<PriceTag>())
        if (price->object().is_active() && price->object().get<Label>()->text != "0")
            short_of = rgb(*price->object().get<Label>());
    ASSERT_TRUE(short_of) << "no price shown";
    int others = 0;
    for (const Ref<Label>& label : scene::find_all<Label>()) {
        if (!label->object().is_active() || label->text.empty() || label->object().get<PriceTag>()) continue;
        ++others;
        EXPECT_NE(rgb(*label), *short_of) << label->object().path() << " " << label->text;
    }
    EXPECT_TRUE(game().shows("DAMAGE : "));
    EXPECT_GT(others, 10);
}

// The menu's first frame finds the pictures of the hub and the top bar rasterised side by side as the menu starts, and
// makes none of them itself. The backdrop, which has pictures of its own, is kept out of the count.
TEST_F(MenuTest, TheMenusFirstFrameMakesNoneOfItsCanvasPicturesItself) {
    setup.saves = {{"Isnotshown", "true"}};
    open("Menu").open_display();
    object("MenuCamera").set_active(false);
    const long before = Sprite::rasterised_when_drawn();
    game().step(true);
    EXPECT_EQ(Sprite::rasterised_when_drawn(), before);
    EXPECT_TRUE(game().can_tap("ShowLevelSelectionPage") && game().can_tap("ShowStorepage"));
}

// The page that a tap opens has its pictures rasterised while the page before it makes way, so that its first frame
// need not make them: the loadout's, with the hint that a level beyond the guns brings, and the level page's. Only the
// icon on the button of a popup that pops in, the hint or the briefing, is made then: it shows smaller for a moment
// than the one made ahead, which is drawn once the popup has grown.
TEST_F(MenuTest, APageOpensWithItsPicturesMadeWhileThePageBeforeItWent) {
    setup.saves = {{"Isnotshown", "true"}, {"UnlockedL", "10"}};
    open("Menu").wait(1);
    LeveltargetState::xmlDoc = LevelData::parse("<Levels><Level10 Dynamichealth='61'/></Levels>");
    game().open_display();
    game().step(true);
    const auto made_by_first_frame = [&](std::string_view button, const char* page) {
        game().tap(button);
        game().step(true);
        EXPECT_TRUE(game().until([&] { return object(page).is_active(); }, 1)) << page;
        const long before = Sprite::rasterised_when_drawn();
        game().step(true);
        return Sprite::rasterised_when_drawn() - before;
    };
    EXPECT_LE(made_by_first_frame("ShowUpgradepage", "WeaponsPage"), 1);
    EXPECT_TRUE(game().can_tap("ShowRecommendedGun")) << "the hint is up";
    game().tap("CloseUpgradepopup");
    EXPECT_LE(made_by_first_frame("GotoLevelselection", "LevelPage"), 1);
    EXPECT_TRUE(game().shows("LEVEL 10"));
}

TEST_F(MenuTest, TheSavedSoundSwitchIsAppliedAndChanged) {
    setup.saves = {{"Issoundmute", "0"}};
    EXPECT_EQ(open("Menu").listen(1), 0);
    press({"ShowSettingspage", "SoundOnClicked"});
    EXPECT_EQ(save::get_int("Issoundmute"), 1);
    EXPECT_GT(game().listen(1), 0.02f);
    press({"SoundOffClicked"});
    EXPECT_EQ(save::get_int("Issoundmute"), 0);
}

TEST_F(MenuTest, TheSoundButtonOfTheSideAlreadyChosenSavesNothingButStillSetsTheSources) {
    open("Menu").wait(1);
    const Ref<AudioSource> music = object("MenuMusic").get<AudioSource>();
    press({"ShowSettingspage"});
    save::remove("Issoundmute");
    music->mute = true;
    press({"SoundOnClicked"});
    EXPECT_FALSE(save::has("Issoundmute"));
    EXPECT_FALSE(music->mute);

    press({"SoundOffClicked"});
    EXPECT_EQ(save::get_int("Issoundmute"), 0);
    save::remove("Issoundmute");
    music->mute = false;
    press({"SoundOffClicked"});
    EXPECT_FALSE(save::has("Issoundmute"));
    EXPECT_TRUE(music->mute);
}

TEST_F(MenuTest, TheOtherFormNeverCreatesTheCanvasPages) {
    setup.settings.game.menu = Options::Menu::World;
    PlayerState::Availableinitialhealth = 30;
    open("Menu").wait(1);
    EXPECT_FALSE(Menuscript::Obj);
    EXPECT_EQ(PlayerState::Availableinitialhealth, 100);
}

}  // namespace
}  // namespace holdover
