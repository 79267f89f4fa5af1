/*
 * Plays the in-level shop for knives, bombs and medikits by tapping its buttons. begin_with starts
 * a level with a chosen balance and no kits, taps and waits drive a page, and the checks read
 * saved stock, label text, the time scale and the HUD. A page stops time only some moments after
 * it opens, so the length of a wait decides whether the next tap lands before or after the pause.
 */
#include "engine/render/text.h"
#include "game/combat/range_test.h"
#include "game/loadout/buyclick.h"
#include "game/state/gear.h"
#include "game/state/save_data.h"

namespace holdover {
namespace {

class KitShop : public RangeTest {
protected:
    // Stock is saved as zero for all three kits, so any later count comes from what the test
    // itself buys and uses.
    void begin_with(int balance) {
        setup.saves = {{"Earnedcash", std::to_string(balance)},
                       {"Knifesavailable", "0"},
                       {"Bombsavailable", "0"},
                       {"Medikitavailable", "0"}};
        begin(guard("1 0 11", 0));
    }
    // One second outlasts both the slowest pause, 0.35 s, and the 0.3 s return of the controls, so
    // the page has settled afterwards.
    void tap_and_wait(const char* name) {
        game().tap(name);
        game().wait(1);
    }
};

TEST_F(KitShop, PausesTheLevelAndSellsAKnifeThatCanBeThrownAtOnce) {
    begin_with(1000);
    game().tap("Checkknifes");
    // Before the pause has come.
    game().wait(0.2f);
    tap_and_wait("Buyknife2");
    EXPECT_EQ(game_time::scale(), 0);
    EXPECT_FALSE(game().can_tap("Fire"));
    EXPECT_EQ(object("Avalilableamount").get<TextMesh>()->text, std::to_string(1000 - gear::kKnives.prices[1]));

    tap_and_wait("Knifeclose");
    tap_and_wait("Checkknifes");
    game().tap("Knifeicon(Clone)");
    game().wait(4);
    EXPECT_EQ(kills(), 1);
    // Stock began at 0 and one knife was thrown, so the 1 left means the second pack held two.
    EXPECT_EQ(save::get_int("Knifesavailable"), 1);
}

TEST_F(KitShop, APackPressedInThePauseGivesWayOnlyOnceTimeRunsAgain) {
    begin_with(1000);
    tap_and_wait("Checkknifes");
    ASSERT_EQ(game_time::scale(), 0);
    const ObjectRef pack = object("Buyknife1");
    const Vec3 rest = pack->local_scale();
    game().tap("Buyknife1");
    game().wait(0.2f);
    EXPECT_EQ(save::get_int("Knifesavailable"), 1);
    // The sale is saved at once, but the button's scale moves on game time, which stands still
    // here.
    EXPECT_EQ(pack->local_scale(), rest);

    game().tap("Knifeclose");
    game().wait(0.2f);
    EXPECT_NE(pack->local_scale(), rest);
    game().wait(1);
    EXPECT_EQ(pack->local_scale(), rest);
}

TEST_F(KitShop, SellsEachPackOnceAndOnlyForMoneyThatIsThere) {
    const auto& prices = gear::kGrenades.prices;
    // Exactly enough for the first two packs, so the balance ends at 0 with no slack to hide a
    // double charge.
    begin_with(prices[0] + prices[1]);
    tap_and_wait("Checkbombs");
    const auto is_red = [this](const char* button) {
        const Color color = object(button).child("Count")->get<TextMesh>()->color;
        return color.r > 0.5f && color.g < 0.3f;
    };
    EXPECT_FALSE(is_red("Buybomb3"));
    // Pack 1 leaves prices[1] and a stock of 1; tapping it again changes nothing; pack 3 is now
    // too dear; pack 2 takes the rest and adds two, making 3.
    const struct {
        const char* button;
        int balance, stock;
    } kTaps[] = {
        {"Buybomb1", prices[1], 1}, {"Buybomb1", prices[1], 1}, {"Buybomb3", prices[1], 1}, {"Buybomb2", 0, 3}};
    for (const auto& tap : kTaps) {
        tap_and_wait(tap.button);
        EXPECT_EQ(coins(), tap.balance) << tap.button;
        EXPECT_EQ(save::get_int("Bombsavailable"), tap.stock) << tap.button;
    }
    EXPECT_TRUE(game().shows("Equipped"));
    // A price that the coins no longer cover turns red; a sold pack's word does not.
    EXPECT_TRUE(is_red("Buybomb3"));
    EXPECT_FALSE(is_red("Buybomb1"));
}

// The level runs on for a moment after a page opens, longer for the knives, and the controls come back a moment after
// it closes, with the kits bought in it.
TEST_F(KitShop, EachPageStopsTimeAfterItsOwnDelayAndHandsTheControlsBackAfterItCloses) {
    const struct {
        const char* button;
        const char* status;
        const char* close;
        float pause_after;
    } kPages[] = {{"Checkknifes", "Knife", "Knifeclose", 0.35f},
                  {"Checkbombs", "Bomb", "Bombclose", 0.3f},
                  {"Medikit", "Medikit", "Medikitclose", 0.3f}};
    begin_with(5000);
    // A press and its release, timed from the frame that lifts the finger.
    const auto press = [this](const char* name) {
        game().down(1, game().spot(name));
        game().up(1);
    };
    // A change shows only at a frame, hence 1.5 frames of tolerance. That is 0.025 s, less than
    // the 0.05 s between the knives' delay and the others'.
    constexpr float kFrame = 1.0f / 60;
    for (const auto& page : kPages) {
        press(page.button);
        EXPECT_EQ(Buyclick::Mee->Buystatus, page.status) << page.button;
        // If the pause never comes, value_or gives 2 s, which fails the comparison.
        EXPECT_NEAR(game().until([] { return game_time::scale() == 0; }, 2).value_or(2), page.pause_after,
                    1.5f * kFrame)
            << page.button;
        game().wait(0.5f);
        press(page.close);
        EXPECT_EQ(Buyclick::Mee->Buystatus, " ") << page.button;
        EXPECT_EQ(game_time::scale(), 1) << page.button;
        EXPECT_NEAR(game().until([this] { return hud().controls_shown(); }, 2).value_or(2), 0.3f, 1.5f * kFrame)
            << page.button;
        // The throwables' buttons take no second press for a moment.
        game().wait(1);
    }
}

// Backspace serves as the back key in a level as well.
TEST_F(KitShop, TheBackKeyClosesEveryPanelEvenBeforeThePause) {
    begin_with(5000);
    for (const char* button : {"Checkknifes", "Checkbombs", "Medikit"}) {
        // 0.1 s is before any page's pause and 1 s is after it.
        for (const auto& [open_for, back] : {std::pair{0.1f, Key::Back}, {1.0f, Key::Back}, {1.0f, Key::Backspace}}) {
            game().tap(button);
            game().wait(open_for);
            ASSERT_FALSE(hud().controls_shown()) << button;
            game().key(back);
            game().wait(1);
            // A second after the key, this also catches a pending pause that outlived its page.
            EXPECT_EQ(game_time::scale(), 1) << button;
            // The balance doubles as the sign of an open panel.
            EXPECT_FALSE(game().shows("5000")) << button;
        }
    }
    EXPECT_EQ(coins(), 5000);
}

TEST_F(KitShop, APlayerWhoFallsAsItOpensStillReachesTheResult) {
    begin_with(0);
    game().tap("Medikit");
    // No time passes after the tap, so the fall comes before the medikit page's pause at 0.3 s.
    player().Checkhealth(1000);
    game().wait(2);
    tap_and_wait("Medikitclose");
    // Closing a page normally brings the controls back; for a fallen player they must stay away.
    EXPECT_FALSE(hud().controls_shown());
    EXPECT_TRUE(game().until("Levelcomplete", 5));
}

}  // namespace
}  // namespace holdover
