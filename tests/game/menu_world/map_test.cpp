/*
 * Exercises the campaign map inside the menu: which level it opens on, how it scrolls, and when a
 * level's popup may come up, by itself or by a tap. The tests save a number of unlocked levels,
 * open the map through the fixture's helpers, and then compare the shared selection state with
 * what can be tapped. Timing matters throughout, as the popup opens by itself a while after the
 * map has come up, and many tests act before, during or after that. Two tests look at captured
 * pictures instead, for what only drawing can show.
 */
#include "engine/render/camera.h"
#include "engine/render/frame.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/tween/tween.h"
#include "game/menu_world/levelselection.h"
#include "game/menu_world/world_menu_test.h"
#include "game/services/popups/promotions.h"
#include "game/state/campaign.h"
#include "game/state/shared_state.h"

namespace holdover {
namespace {

using Selection = LevelselectionState;

// A unit of the map is 90 pixels; this row runs over the sea.
const Vec2 kSea{640, 20};

TEST_F(WorldMenu, TheMapOpensOnTheNewestLevelAndAnEarlierOneCanBeChosen) {
    arrive({{"UnlockedL", "40"}});
    open_map_with_popup();
    EXPECT_NEAR(map_x(), -66, 0.01f);
    EXPECT_EQ(Selection::Selectedlevel, 40);
    EXPECT_TRUE(game().shows(campaign::level_info(40).kill_text));

    // Level 41 is still locked, one past the newest, so the press must not open a popup.
    press({"Popclose", "Level41"});
    EXPECT_FALSE(popup_is_open());
    // Dragging right leads to earlier levels. The finger covers 270 pixels, or 3 units, and the
    // map comes to rest 6 units on, from -66 to -60.
    game().drag(kSea, kSea + Vec2(270, 0));
    game().wait(1.5f);
    EXPECT_NEAR(map_x(), -60, 0.1f);
    press({"Level37"});
    EXPECT_EQ(Selection::Selectedlevel, 37);
    EXPECT_EQ(Selection::Selectedthemenumber, 3);

    game().drag(kSea, kSea + Vec2(270, 0));
    EXPECT_NEAR(map_x(), -60, 0.1f) << "the map holds still under a popup";
    // A tap beside the popup closes it.
    game().tap(kSea);
    game().wait(1);
    EXPECT_FALSE(popup_is_open());
}

// A popup knows its level's place in the blocks of 25 levels, which share their places, and of 50.
TEST_F(WorldMenu, APopupCountsItsLevelWithinItsBlocksOf25And50) {
    arrive();
    // Places count from zero: level 26 is (26 - 1) % 25 = 0 in its block of 25 and (26 - 1) % 50 =
    // 25 in its block of 50, and level 51 starts both afresh.
    for (const auto& [level, in_25, in_50] : {std::tuple{25, 24, 24}, {26, 0, 25}, {50, 24, 49}, {51, 0, 0}}) {
        SCOPED_TRACE(level);
        // Written while the main menu is up; the map takes it over when it opens, which is why
        // each round ends by going back.
        save::set_int("UnlockedL", level);
        open_map_with_popup();
        EXPECT_EQ(Levelselection::Mee->Showlevelnumber, in_25);
        EXPECT_EQ(Levelselection::Mee->Assigntextnumber, in_50);
        // Levels count from one, hence the + 1. Level 51 thus shows the location of level 1.
        EXPECT_TRUE(game().shows(campaign::level_info(in_25 + 1).location));
        go("Backbtn");
    }
}

// The height of a text's capitals as the topmost camera that draws it shows them.
int capital_height(const frame::Picture& picture, Object& text) {
    // The text has to have a mesh and at least one camera that draws its layer, as both are used
    // without a check. The cameras are searched from the back of the list, where the topmost one
    // stands.
    const TextMesh& mesh = *text.get<TextMesh>();
    const auto cameras = Camera::all();
    const Camera& camera = **std::find_if(cameras.rbegin(), cameras.rend(),
                                          [&](const Ref<Camera>& each) { return each->culling.has(text.layer); });
    // The box's lower left corner, seen from the text's own origin. Horizontal settings 0, 1 and 2
    // shift it left by none, half or all of the width; vertical settings 0, 1 and 2 put it a full
    // height, half a height or nothing below the origin.
    const Vec2 origin{-mesh.box.x * static_cast<int>(mesh.style.align) / 2,
                      mesh.box.y * (static_cast<int>(mesh.style.vertical) / 2.0f - 1)};
    // Both corners go through the object's transform, so a text that has been scaled down to fit
    // is measured at the size it is seen.
    const Vec2 low(camera.world_to_screen(text.point_to_world(Vec3(origin, 0))));
    const Vec2 high(camera.world_to_screen(text.point_to_world(Vec3(origin + mesh.box, 0))));
    return tallest_ink_run(picture, {low.x, low.y, high.x - low.x, high.y - low.y});
}

TEST_F(WorldMenu, ThePopupSetsOrdersAgainstTwoNamedMenAsLargeAsItsHint) {
    arrive({{"UnlockedL", "14"}});
    open_map_with_popup();
    ASSERT_TRUE(game().shows("Eliminate Korvin the Miller and Sabo the Ferryman"));
    game().open_display();
    const frame::Picture picture = frame::capture();
    Object& popup = object("LevelPopup");
    const int hint = capital_height(picture, *popup.child("Find"));
    // Keeps the comparison below from passing on a hint that was hardly drawn, or not found at
    // all.
    EXPECT_GT(hint, 20);
    // One pixel is allowed for the rounding of the letters' edges.
    EXPECT_GE(capital_height(picture, *popup.child("Kill")), hint - 1);
}

TEST_F(WorldMenu, PastTheLastLevelTheMapShowsTheLastAndGoesNoFurther) {
    // Level 100 is the last, so 101 stands for a finished campaign, and the selection has to stop
    // at 100.
    arrive({{"UnlockedL", "101"}});
    open_map_with_popup();
    EXPECT_EQ(Selection::Selectedlevel, 100);
    press({"Popclose"});
    // Three swipes of 600 pixels towards later levels would carry the last one out of view if the
    // map had no end.
    for (int swipe = 0; swipe < 3; ++swipe) game().drag(kSea, kSea - Vec2(600, 0));
    game().wait(1);
    EXPECT_TRUE(game().can_tap("Level100"));
}

TEST_F(WorldMenu, TheLastLevelShowsAsWonOnceTheCampaignIsDone) {
    const auto look_of = [this](std::string_view level) { return object(level).get<SpriteRenderer>()->sprite; };
    arrive({{"UnlockedL", "101"}});
    go("Contract");
    // Checked at once and again after three seconds, since the icon's walk must not change the
    // look of the level it ends on.
    EXPECT_EQ(look_of("Level100"), Asset<Sprite>::named("ui/level_done")) << "before the icon has walked";
    game().wait(3);
    EXPECT_EQ(look_of("Level100"), Asset<Sprite>::named("ui/level_done"));
    EXPECT_EQ(look_of("Level99"), Asset<Sprite>::named("ui/level_done"));
}

TEST_F(WorldMenu, ATapOnALockedLevelDoesNotLeadTheAutomaticPopupThere) {
    arrive({{"UnlockedL", "2"}});
    go("Contract");
    // The two seconds leave time for the automatic popup, which has to keep to level 2, the newest
    // open one.
    press({"Level5"}, 2);
    EXPECT_TRUE(popup_is_open());
    EXPECT_EQ(Selection::Selectedlevel, 2);
}

TEST_F(WorldMenu, AMapThatIsLeftAtOnceLeavesNothingOverTheMainMenu) {
    arrive();
    go("Contract");
    // The map is left before its popup has opened, and the six seconds cover the moment it would
    // have come up.
    press({"Backbtn"}, 6);
    for (const char* hidden : {"Play", "Level1", "Backbtn", "Startmission"}) EXPECT_FALSE(game().can_tap(hidden));
    EXPECT_GT(game().listen(1), 0.01f);
    open_map_with_popup();
    EXPECT_TRUE(popup_is_open());
}

// The helicopters cross the open map, but not the close-up of the chosen level behind its popup.
TEST_F(WorldMenu, TheHelicoptersStayOutOfALevelsPopup) {
    arrive();
    open_map_with_popup();
    game().open_display();
    // Tells whether the helicopters show at a place by drawing the same moment with and without
    // them. No time passes between the two pictures, so any difference comes from them.
    const auto seen_over = [&](Vec3 place) {
        for (const char* name : {"Patrol1", "Patrol2"}) {
            // A running tween would move the helicopter away from the place it is given.
            tween::stop(object(name));
            object(name).set_local_position(place);
        }
        const frame::Picture with = frame::capture();
        for (const char* name : {"Patrol1", "Patrol2"}) object(name).set_active(false);
        const frame::Picture without = frame::capture();
        for (const char* name : {"Patrol1", "Patrol2"}) object(name).set_active(true);
        return with.rgba != without.rgba;
    };
    ASSERT_TRUE(popup_is_open());
    EXPECT_FALSE(seen_over({0, -0.5f, 1}));
    press({"Popclose"});
    ASSERT_FALSE(popup_is_open());
    // The same place as under the popup, which shows that the popup hid them there and not the
    // position.
    EXPECT_TRUE(seen_over({0, -0.5f, 1}));
}

TEST_F(WorldMenu, AMapThatWasLeftWithItsPopupOpenComesBackAfresh) {
    arrive({{"UnlockedL", "3"}});
    open_map_with_popup();
    go("Upgradesniper");
    // After 4.5 seconds the popup has come up again without a tap.
    press({"Upgradebackbtn"}, 4.5f);
    EXPECT_TRUE(popup_is_open());

    go("Upgradesniper");
    // This time level 2 is tapped after 2.6 seconds, and the choice has to stand against level 3,
    // the newest, which would be picked without a tap.
    press({"Upgradebackbtn"}, 2.6f);
    press({"Level2"});
    EXPECT_TRUE(popup_is_open());
    EXPECT_EQ(Selection::Selectedlevel, 2);
}

// A popup by its object's name, and the call that makes it due.
struct LateNotice {
    const char* popup;
    void (*comes_due)();
};

class WorldMenuLateNotice : public WorldMenu, public testing::WithParamInterface<LateNotice> {};

// News that comes in while a level's briefing is up, as a late document does, waits until the briefing has closed.
TEST_P(WorldMenuLateNotice, WaitsUntilTheLevelsPopupHasClosed) {
    boot();
    open_map_with_popup();
    ASSERT_TRUE(popup_is_open());
    GetParam().comes_due();
    const Object& notice = object(GetParam().popup);
    // The search is meant to fail; that the notice opens within three seconds of the briefing's
    // closing shows it was kept and not dropped.
    EXPECT_FALSE(game().until([&] { return notice.is_active(); }, 4)) << "it opened over the briefing";
    EXPECT_TRUE(popup_is_open());
    game().tap("Popclose");
    EXPECT_TRUE(game().until([&] { return notice.is_active(); }, 3));
}

// The instances are reached inside the lambdas, because these values are made before a test has
// started the game and its objects.
INSTANTIATE_TEST_SUITE_P(Map, WorldMenuLateNotice,
                         testing::Values(LateNotice{"UpdateNotice", [] { UpdatePopHandler::Instance->Open(); }},
                                         LateNotice{"MenuPromotion", [] { MenuAdPage::instance->Open(); }}),
                         [](const auto& info) { return std::string(info.param.popup); });

TEST_F(WorldMenu, NothingBehindTheLoadingOverlayTakesATap) {
    arrive();
    go("Inventory");
    // The next press comes only 1.5 seconds later, with the loading overlay still up. Had it
    // reached the map's back button, the map would be gone and no popup would open.
    press({"Upgradebackbtn"}, 1.5f);
    press({"Backbtn"}, 4);
    EXPECT_TRUE(popup_is_open());
}

TEST_F(WorldMenu, TheRatePopupKeepsTheLevelPopupShutAndPaysNothing) {
    arrive();
    go("Contract");
    // The Space key that calls up the rate popup here is a development key and has to be allowed
    // first.
    input::allow_development_keys(true);
    game().key(Key::Space);
    game().wait(3);
    EXPECT_FALSE(popup_is_open());
    // The popup cannot be closed at once: its close button is not ready after three seconds, but
    // is after six.
    EXPECT_FALSE(game().can_tap("Rateclose"));
    game().wait(3);
    EXPECT_TRUE(game().can_tap("Rateclose"));
    press({"Ratego", "Level1"}, 2);
    EXPECT_EQ(save::get_string("rated"), "true");
    EXPECT_EQ(coins(), 100);
    EXPECT_TRUE(popup_is_open());
}

// A finger lost on a level, as when the window hides under it, opens nothing; the next tap does.
TEST_F(WorldMenu, ALevelHeldAsTheWindowHidesOpensNothing) {
    arrive({{"UnlockedL", "3"}});
    open_map_with_popup();
    press({"Popclose"});
    // The level's place in the world is turned into pixels, as the finger is set down at a point
    // and not on a named button.
    const Vec2 at(object("MapCamera").get<Camera>()->world_to_screen(object("Level2").position()));
    game().down(0, at);
    game().wait(0.3f);
    game().cancel(0);
    game().wait(1.2f);
    EXPECT_FALSE(popup_is_open());
    game().tap(at);
    game().wait(1.2f);
    EXPECT_TRUE(popup_is_open());
    EXPECT_EQ(Selection::Selectedlevel, 2);
}

TEST_F(WorldMenu, AFingerThatTravelsATenthOfAUnitStillTaps) {
    arrive({{"UnlockedL", "3"}});
    open_map_with_popup();
    press({"Popclose"});
    const auto lift_after = [&](float pixels) {
        // Worked out anew for each lift, so that a map that has moved in between does not spoil
        // the aim.
        const Vec2 at(object("MapCamera").get<Camera>()->world_to_screen(object("Level2").position()));
        game().down(0, at);
        game().move(0, at + Vec2(pixels, 0));
        game().up(0);
        game().wait(1.2f);
    };
    // Nine pixels are a tenth of a unit.
    lift_after(9);
    EXPECT_TRUE(popup_is_open());
    EXPECT_EQ(Selection::Selectedlevel, 2);
    press({"Popclose"});
    // Ten pixels are 10 / 90 = 0.11 units, just past the limit, and count as a drag.
    lift_after(10);
    EXPECT_FALSE(popup_is_open());
}

}  // namespace
}  // namespace holdover
