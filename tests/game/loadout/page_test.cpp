/*
 * Plays the loadout page's navigation: starting a mission, switching tabs, the summary, the popups
 * and the guide to a first purchase. Tests arrive on a prepared save, tap controls by name and
 * compare what is live, shown or saved. The tap helper lets an animation finish, while a bare
 * game().tap with a shorter wait catches the page in motion, so the choice between them is part of
 * what is tested.
 */
#include "engine/render/sprite_renderer.h"
#include "game/loadout/loadout_test.h"
#include "game/loadout/purchasegun.h"
#include "game/services/coin_credit.h"
#include "game/state/labels.h"
#include "game/state/lives.h"
#include "game/state/ui_resolution_set.h"
#include "playtest/recording.h"

namespace holdover {
namespace {

using LoadoutPage = LoadoutTest;
using Names = std::set<std::string>;

TEST_F(LoadoutPage, TwoTapsOnStartSpendOneLife) {
    arrive({{"GameLifes", "3"}});
    game().tap("Startmission");
    // Long enough for the first tap to act but short of the loading screen, so the second tap
    // falls on a start already under way.
    game().wait(0.6f);
    game().tap("Startmission");
    ASSERT_TRUE(game().until("Loading", 5));
    EXPECT_EQ(saved_lives(), 2);
}

TEST_F(LoadoutPage, WithoutALifeStartOpensThePopupUntilOneArrives) {
    arrive({{"GameLifes", "0"}});
    tap({"Startmission"});
    EXPECT_TRUE(game().can_tap("VideoBtn"));
    // With no lives saved, even the first bar is off.
    EXPECT_FALSE(object("Bar1").is_active());

    // The life arrives while the popup is open; after closing it, Start must work without a return
    // to the page.
    CountTimer::Instance()->AddLives(1);
    tap({"Energyclose"});
    EXPECT_TRUE(object("Bar1").is_active());
    game().tap("Startmission");
    EXPECT_TRUE(game().until("Loading", 5));
}

TEST_F(LoadoutPage, TheSummaryAndTheTabsLeaveNothingOverEachOther) {
    arrive({});
    // The page opens on the sniper tab, and this set is the baseline that the return from the
    // summary must match.
    const Names on_sniper_tab = live_controls();
    EXPECT_FALSE(on_sniper_tab.contains("Sniperupgrade"));

    tap({"Equipmentbtn", "Bodyarmor", "Meleebtn"});
    game().tap("Assaultbtn");
    // Shorter than the tab's own animation, so the summary opens while the assault guns are still
    // on their way in.
    game().wait(0.45f);
    tap({"Currentupgrades"});
    // The whole set is compared, so a control left behind by any earlier tab fails the test as
    // surely as a missing one.
    EXPECT_EQ(live_controls(), (Names{"Sniperupgrade", "Assaultupgrade", "Armorupgrade", "Meleeupgrade", "Knifeupgrade",
                                      "Granadeupgrade", "Medikitupgrade", "Startmission", "Upgradebackbtn"}));
    tap({"Sniperupgrade"});
    EXPECT_EQ(live_controls(), on_sniper_tab);
    EXPECT_FALSE(object("Upgradecharacter").is_active());
}

TEST_F(LoadoutPage, ATabTapLocksTheSideBarForHalfASecondAndOnlyTheShelvesOpenAgainOverThemselves) {
    arrive({});
    const auto shown_name = [this](std::string_view details) { return text_of(object(details).child("Itemname")); };
    const auto highlight_y = [this] { return object("Clickedbtn").local_position().y; };

    game().tap("Meleebtn");
    // Inside the half-second lock, so the armour tap below must be ignored: the highlight and the
    // buy buttons stay with melee.
    game().wait(0.3f);
    tap({"Bodyarmor"});
    EXPECT_NEAR(highlight_y(), 0.3f, 1e-3f);
    EXPECT_TRUE(game().can_tap("Itembuybtn1"));
    EXPECT_FALSE(game().can_tap("Armorbuy"));

    // An open tab's own button: the sniper and melee tabs stay as they are, the armour tab starts again.
    const auto card_opacity = [this] { return object("Itembuybtn1").child("Picture")->get<SpriteRenderer>()->color.a; };
    game().tap("Meleebtn");
    // A single frame is enough to see a fade that had started over, since it would have dropped
    // the opacity below 1.
    game().step();
    EXPECT_EQ(card_opacity(), 1);
    // The third gun stays on show when the sniper tab's own button is tapped again.
    tap({"Sniperbtn", "Sniperbtn3", "Sniperbtn"});
    EXPECT_EQ(shown_name("Gundetailset"), "OSPREY");
    tap({"Bodyarmor", "ArmorNextBtn", "ArmorNextBtn"});
    EXPECT_EQ(shown_name("Armordetails"), "PLATE CARRIER");
    // Unlike the gun tab, this goes back from the third armour to the first, where there is
    // nothing previous to tap.
    tap({"Bodyarmor"});
    EXPECT_EQ(shown_name("Armordetails"), "SCOUT VEST");
    EXPECT_FALSE(game().can_tap("ArmorPrevBtn"));
}

TEST_F(LoadoutPage, TheHeroComesSoonerAfterABuyAndTheSummaryShowsTheGunsInHand) {
    arrive({{"Earnedcash", "9000"}});
    const auto hero_is_up = [this] { return object("Upgradecharacter").is_active(); };
    game().tap("Currentupgrades");
    // On a plain visit the hero is still hidden at 1.3 s and up by 1.7 s; after a purchase it is
    // up by 0.35 s.
    game().wait(1.3f);
    EXPECT_FALSE(hero_is_up());
    game().wait(0.4f);
    EXPECT_TRUE(hero_is_up());

    // The first Buy pays the 9000 and the second equips the gun, which is why the summary then
    // shows gun8.
    tap({"Sniperupgrade", "Sniperbtn2", "Buy", "Buy"});
    game().tap("Currentupgrades");
    game().wait(0.35f);
    EXPECT_TRUE(hero_is_up());
    const auto picture = [this](std::string_view card) {
        return object(card).child("Picture")->get<SpriteRenderer>()->sprite;
    };
    EXPECT_EQ(picture("Sniperupgrade"), Asset<Sprite>::named("pictures/gun8"));
    // No assault gun was bought, so the card keeps the starting one.
    EXPECT_EQ(picture("Assaultupgrade"), Asset<Sprite>::named("pictures/gun1"));
}

TEST_F(LoadoutPage, SwitchingGunTabsFadesTheNewGunsInAndFramesTheirFirstGun) {
    arrive({});
    const auto opacity = [this](std::string_view tile) {
        return object(tile).child("Picture")->get<SpriteRenderer>()->color.a;
    };
    // Only x and y are compared, as a frame and its tile may lie at different depths.
    const auto expect_at = [this](std::string_view frame, float x, float y) {
        const Vec3 at = object(frame).position();
        EXPECT_NEAR(at.x, x, 1e-3f) << frame;
        EXPECT_NEAR(at.y, y, 1e-3f) << frame;
    };
    const auto expect_on_tile = [&](std::string_view frame, std::string_view tile) {
        const Vec3 at = object(tile).position();
        expect_at(frame, at.x, at.y);
    };

    // Later than the sniper guns, which have faded in by a second after their tab's tap.
    game().tap("Assaultbtn");
    game().wait(0.75f);
    // At 0.75 s the assault guns have not begun to appear; by 1.35 s they are fully opaque.
    EXPECT_EQ(opacity("Assaultbtn1"), 0);
    game().wait(0.6f);
    EXPECT_FLOAT_EQ(opacity("Assaultbtn1"), 1);
    expect_on_tile("Assaultselect", "Assaultbtn1");
    // The frame of the tab that was left is moved away to y 15, so it cannot sit over the new
    // tab's tiles.
    expect_at("Sniperselect", object("Sniperbtn1").position().x, 15);

    tap({"Sniperbtn"});
    EXPECT_TRUE(object("Gunupgrades").is_active());
    EXPECT_FLOAT_EQ(opacity("Sniperbtn1"), 1);
    expect_on_tile("Sniperselect", "Sniperbtn1");
    expect_at("Assaultselect", -15, 15);
}

// The way into the summary and the free coins' popup click as the page's other buttons do.
TEST_F(LoadoutPage, TheSummaryAndFreeCoinsButtonsClickAsTheyAct) {
    arrive({});
    // The coins popup has two ways out, so Cashbtn comes twice, once before each of them.
    for (const char* button : {"Currentupgrades", "Cashbtn", "Freepopupclose", "Cashbtn", "Fbsharefree"}) {
        // A new tape for each button keeps earlier clicks out of its count; exactly one cue rules
        // out both silence and a doubled sound.
        const Tape tape(game());
        game().tap(button);
        game().wait(1.2f);
        EXPECT_EQ(std::ranges::count(tape.cues(), "ui/click.ogg", &Tape::Cue::clip), 1) << button;
    }
}

TEST_F(LoadoutPage, TheLivesPopupShowsABarForEachSavedLife) {
    arrive({{"GameLifes", "7"}});
    // Counts active bars, not visible ones, so it can still be read after the popup has closed.
    const auto bars_shown = [this] {
        const auto bars = object("Bars").children();
        return std::ranges::count_if(bars, [](const ObjectRef& bar) { return bar->is_active(); });
    };
    tap({"Energybtn"});
    EXPECT_EQ(bars_shown(), 7);
    CountTimer::Instance()->AddLives(3);
    tap({"Energyclose"});
    // The 7 saved lives and the 3 added while the popup was open.
    EXPECT_EQ(bars_shown(), 10);
}

TEST_F(LoadoutPage, LeavingInMidAnimationLeavesNothingOnTheMap) {
    arrive({});
    const Names on_sniper_tab = live_controls();
    const auto leave_just_after = [this](std::string_view button) {
        game().tap(button);
        // Leaves while the button's animation is running. Anything that animation still brought on
        // screen after the page closed would show up in live_controls.
        game().wait(0.5f);
        game().tap("Upgradebackbtn");
        game().wait(7);
        EXPECT_EQ(live_controls(), Names{}) << button;
    };

    leave_just_after("Currentupgrades");
    // Coming back from the map must give the same controls as the first visit, despite the
    // interrupted summary.
    game().tap("Play");
    game().wait(5);
    EXPECT_EQ(live_controls(), on_sniper_tab);
    tap({"Meleebtn"});
    leave_just_after("Assaultbtn");
}

TEST_F(LoadoutPage, TheGiftsPopupOpensAgainAfterATwofoldClose) {
    arrive({});
    tap({"GiftsBtn"});
    EXPECT_TRUE(game().shows("MISSION PAY"));
    // No wait follows, so the second close lands on a popup that is already closing.
    game().tap("GiftsClose");
    tap({"GiftsClose"});
    EXPECT_FALSE(game().shows("MISSION PAY"));
    tap({"GiftsBtn"});
    EXPECT_TRUE(game().shows("MISSION PAY"));
}

TEST_F(LoadoutPage, AFingerThatOutstaysAPopupBuysNothingBehindIt) {
    arrive({{"Earnedcash", "50000"}});
    tap({"Meleebtn", "GiftsBtn"});
    // Taken before the press, so the finger stays on this point even once the button has gone from
    // under it.
    const Vec3 close = object("GiftsClose").position();
    game().down(0, Vec2(object("Loadout Camera").get<Camera>()->world_to_screen(close)));
    game().wait(1);
    // The finger lifts a second later over the melee cards; had that release counted as a tap on
    // one, the coins would have dropped.
    game().up(0);
    game().wait(1);
    EXPECT_FALSE(game().can_tap("GiftsClose"));
    EXPECT_EQ(coins(), 50000);
}

TEST_F(LoadoutPage, TheCoinCounterFollowsRewardsAndTellsWhereCoinsComeFrom) {
    arrive({{"Earnedcash", "700"}});
    CallbacksController::AddCoinsNew(77);
    // 700 and 77 make 777, shown without any tap to refresh the label.
    EXPECT_TRUE(game().shows("777"));
    for (const char* way_out : {"Fbsharefree", "Freepopupclose"}) {
        tap({"Cashbtn"});
        EXPECT_TRUE(game().shows("FREE COINS"));
        tap({way_out});
        EXPECT_FALSE(game().shows("FREE COINS"));
    }
    // Neither way out of the popup pays anything here.
    EXPECT_EQ(coins(), 777);
}

TEST_F(LoadoutPage, AnEquipFlashesItsStripPictureFromDoubleSizeAndYellowWithASparkleInFront) {
    arrive({{"Earnedcash", "2000"}});
    tap({"Bodyarmor", "Armorbuy"});
    const ObjectRef picture = object("equippedBArmour");
    const auto sparkles = [this] { return game().find("Equipeffect(Clone)"); };
    // The taps above only bought the armour; the sparkle belongs to the equip that follows.
    ASSERT_TRUE(sparkles().empty());

    game().tap("Armorbuy");
    game().step();
    // A reference, so the check after the wait reads the colour as it is then.
    const Color& color = picture->get<SpriteRenderer>()->color;
    // One frame into the shrink from double size, hence a bound below 2.
    EXPECT_GT(picture->local_scale().x, 1.3f);
    EXPECT_LT(color.b, 0.9f) << "yellow";
    ASSERT_EQ(sparkles().size(), 1u);
    EXPECT_LT(sparkles()[0]->position().z, picture->position().z) << "in front of the picture";

    game().wait(0.55f);
    EXPECT_NEAR(picture->local_scale().x, 1, 1e-3f);
    EXPECT_EQ(color, Color{});
    EXPECT_TRUE(sparkles().empty());
    EXPECT_EQ(picture->get<SpriteRenderer>()->sprite, Asset<Sprite>::named("pictures/armour1"));
}

// One guided purchase. The stem begins the names of the gun tab's controls, as in Assaultupgrade
// and Assaultbtn2, and the price must be the gun's exact price because the test starts one coin
// below it.
struct Guide {
    const char* level;
    std::string stem;
    int price;
    int gun_number;

    // Lets the test framework print the stem for a parameter instead of its raw bytes.
    friend void PrintTo(const Guide& guide, std::ostream* out) { *out << guide.stem; }
};

class FirstPurchase : public LoadoutTest, public testing::WithParamInterface<Guide> {};

TEST_P(FirstPurchase, LeadsThroughOneControlAtATimeToTheMission) {
    const Guide& guide = GetParam();
    arrive({{"UnlockedL", guide.level}, {"Earnedcash", std::to_string(guide.price - 1)}});
    // One coin short, visiting the summary must not start the guide; the coin added next is what
    // allows it.
    tap({"Currentupgrades", "Meleeupgrade"});
    EXPECT_FALSE(object("Purchasesetup").is_active());

    add_saved(UpgradepageState::Earnedcash, 1);
    tap({"Currentupgrades"});
    // Buy appears twice because the first tap pays and the second equips.
    for (const std::string& only :
         {guide.stem + "upgrade", guide.stem + "btn2", std::string("Buy"), std::string("Buy")}) {
        // Checked before each tap: while the guide runs, no other control on the page may be live.
        ASSERT_EQ(live_controls(), Names{only});
        tap({only});
    }
    EXPECT_EQ(live_controls(), (Names{"Buy", "Startmission"}));
    game().tap("Startmission");
    ASSERT_TRUE(game().until("Loading", 5));
    EXPECT_EQ(gear::equipped(gear::gun(guide.gun_number).kind()).number, guide.gun_number);
}

TEST_F(LoadoutPage, TheGuidesArrowWaitsForTheSummaryAndReappearsAtEachNextControl) {
    arrive({{"UnlockedL", "3"}, {"Earnedcash", "9000"}});
    const ObjectRef arrow = object("Helparrow");
    const auto opacity = [&] { return arrow->child("Arrow")->get<SpriteRenderer>()->color.a; };
    game().tap("Currentupgrades");
    game().wait(1.9f);
    // Still hidden at 1.9 s, and fully shown by 2.6 s.
    EXPECT_EQ(opacity(), 0);
    game().wait(0.7f);
    EXPECT_FLOAT_EQ(opacity(), 1);
    EXPECT_FALSE(object("Upgradesniper").get<BoxCollider>()->is_running());

    game().tap("Sniperupgrade");
    game().wait(0.5f);
    EXPECT_EQ(opacity(), 0);
    // The arrow already stands at its next place while invisible, so it never seems to slide
    // there. Only x is scaled by the screen's multiplier.
    const Vec3 at = arrow->local_position();
    EXPECT_NEAR(at.x, -3.5f * UIResolutionSet::Multiplier, 1e-3f);
    EXPECT_NEAR(at.y, -2.17f, 1e-3f);
    game().wait(1.2f);
    EXPECT_FLOAT_EQ(opacity(), 1);
    EXPECT_NEAR(arrow->local_euler().z, 32, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Loadout, FirstPurchase,
                         testing::Values(Guide{"2", "Assault", 6500, 2}, Guide{"3", "Sniper", 9000, 8}));

}  // namespace
}  // namespace holdover
