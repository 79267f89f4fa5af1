/*
 * Buys, upgrades and equips what the loadout sells, by taps, and reads the outcome from the coins,
 * the saves and the state that a level starts with. Most tests open the weapons page, set the
 * coins to a chosen amount, tap, and compare. What is owned is saved as a string with one digit
 * for each item, so a sale shows as one digit going up. The carousels keep their place between
 * taps, so the loops walk the items in order and each round starts where the last one ended.
 */
#include <fmt/core.h>

#include "engine/audio/audio.h"
#include "engine/ui/widgets.h"
#include "game/combat/melee.h"
#include "game/combat/player.h"
#include "game/combat/ui_control.h"
#include "game/menu_canvas/gunupgradesetup.h"
#include "game/state/gear.h"
#include "menu_test.h"

namespace holdover {
namespace {

using gear::GunKind;
using gear::Upgrade;

// Ties one kind of gun to the button of its tab and to the save keys that hold its digits.
struct GunTab {
    GunKind kind;
    const char* button;
    const char* owned;
    // In the order of the buttons ItemUpgradepurchase0 to 2 and of the values of Upgrade, since
    // one loop number picks all three.
    const char* upgrades[3];
};

// The keys must match the saved ones letter for letter, including the two spellings, Assault and
// Assalut.
constexpr GunTab kGunTabs[] = {
    {GunKind::Sniper,
     "ShowSniperset",
     "Snippergunsunlocked",
     {"Snippergunammo", "Snippergunscope", "Snippergunsilent"}},
    {GunKind::Assault,
     "ShowAssaultset",
     "Assaultgunsunlocked",
     {"Assalutgunammo", "Assalutgunscope", "Assalutgunsilent"}},
};

// Gathers what a weapon's state holds for the level, in the order power, magazine, scope,
// silencer. An expected array must list its values in the same order.
template <class State>
std::array<float, 4> published() {
    return {State::Powervalue, State::Magazinesvalue, State::Scopevalue, State::Silencevalue};
}

class ShopTest : public MenuTest {
protected:
    // One coin short, the tap changes nothing; with just enough, it takes the price and raises `saved` by `gain`.
    void expect_sale(const std::string& button, int price, const std::function<int()>& saved, int gain = 1,
                     int must_remain = 0) {
        SCOPED_TRACE(fmt::format("{} for {}", button, price));
        // With a price of 300 and 1 coin that must remain, 300 coins are refused and 301 buy,
        // leaving 1. The saved value is read first, because the gain is measured against it.
        const int before = saved(), needed = price + must_remain;
        set_coins(needed - 1);
        // The coins were changed in the save, not by a tap, so the price needs a moment to take
        // its new colour.
        game().wait(0.2f);
        EXPECT_TRUE(shows_in_red(price));
        press({button});
        EXPECT_EQ(coins(), needed - 1);
        EXPECT_EQ(saved(), before);

        set_coins(needed);
        game().wait(0.2f);
        EXPECT_FALSE(shows_in_red(price));
        press({button});
        EXPECT_EQ(coins(), must_remain);
        EXPECT_EQ(saved(), before + gain);
    }

    // Returns a reader, not a value, so each call sees the save as it is then: for "020000" and
    // index 1 it gives 2. Key and index are captured by copy, so the reader may outlive this call.
    // A string too short for the index throws.
    static std::function<int()> digit(const char* key, int index) {
        return [=] { return save::get_string(key).at(index) - '0'; };
    }

    // Any label in the scene whose whole text is the price will do, so this does not tell apart
    // two items that cost the same.
    static bool shows_in_red(int price) {
        return std::ranges::any_of(scene::find_all<Label>(), [&](const Ref<Label>& label) {
            return label->text == std::to_string(price) && label->color.r > 0.9f && label->color.g < 0.5f;
        });
    }

    // Buys each line from its first step to its last. The gun must be owned already, or an upgrade
    // could take the gun's price as well and the coins would not add up.
    void expect_upgrades_on_sale(const GunTab& tab, const gear::Gun& gun) {
        for (int line = 0; line < 3; ++line) {
            const std::string button = fmt::format("ItemUpgradepurchase{}", line);
            const auto level = digit(tab.upgrades[line], gun.index());
            const auto& steps = gun.steps(static_cast<Upgrade>(line));
            // A scope is sold only if a coin is left over: the comparison converts to 1 for it and
            // to 0 for the other two lines.
            for (const gear::Step& step : steps)
                expect_sale(button, step.cost, level, 1, static_cast<Upgrade>(line) == Upgrade::Scope);
            // Plenty of coins, so that a tap which changes nothing can only mean that the line is
            // sold out. A line without steps comes straight here and must still stand at 0.
            set_coins(99999);
            press({button});
            EXPECT_EQ(coins(), 99999) << "nothing is left to sell";
            EXPECT_EQ(level(), std::ssize(steps));
        }
    }
};

TEST_F(ShopTest, SellsEveryGunAndUpgrade) {
    open_weapons_page();
    for (const GunTab& tab : kGunTabs) {
        press({tab.button});
        EXPECT_FALSE(game().can_tap("Prevclicked"));
        for (int index = 0; index < gear::kGunsPerKind; ++index) {
            const gear::Gun& gun = gear::gun(tab.kind, index);
            SCOPED_TRACE(gun.name);
            // The first gun is owned from the start, so it has no sale to check.
            if (index > 0) {
                press({"Nextclicked"});
                expect_sale("BuyItem", gun.price, digit(tab.owned, index));
            }
            // Buying a gun also equips it; no tap on an equip button comes between.
            EXPECT_EQ(gear::equipped(tab.kind).number, gun.number);
            expect_upgrades_on_sale(tab, gun);
        }
        EXPECT_FALSE(game().can_tap("Nextclicked"));
    }
}

TEST_F(ShopTest, OnlyAGunForSaleThatHasUpgradesSaysThatAnUpgradeBuysItToo) {
    constexpr const char* kWarning = "An upgrade also buys the gun, if your coins allow.";
    open_weapons_page();
    press({"ShowAssaultset"});
    for (int index = 0; index < gear::kGunsPerKind; ++index) {
        if (index > 0) press({"Nextclicked"});
        const gear::Gun& gun = gear::gun(GunKind::Assault, index);
        const bool has_upgrades = std::ranges::any_of(std::array{Upgrade::Magazine, Upgrade::Scope, Upgrade::Silencer},
                                                      [&](Upgrade line) { return !gun.steps(line).empty(); });
        // Comparing for equality also proves that the warning is absent wherever it is not due.
        EXPECT_EQ(game().shows(kWarning), has_upgrades && !gear::owns(gun)) << gun.name;
    }
}

TEST_F(ShopTest, SellsEveryArmourAndMeleeWeapon) {
    open_weapons_page();
    press({"ShowArmorset"});
    for (int index = 0; index < 6; ++index) {
        if (index > 0) press({"Nextclicked"});
        expect_sale("BuyItem", gear::armours()[index].price, digit("Armorunlocked", index));
        // Buying puts the armour on, and each is worth 10 more than the one before: 10 for the
        // first, 60 for the sixth.
        EXPECT_EQ(PlayerState::Availablearmorhealth, 10 * (index + 1));
    }
    press({"ShowMeleeset"});
    // The count is 1 before any weapon is bought; the weapon of row 0 then makes it 2 and that of
    // row 4 makes it 6.
    EXPECT_EQ(MeleepageState::Meleecountselected, 1);
    for (int row = 0; row < 5; ++row) {
        expect_sale(fmt::format("BuyItem{}", row), gear::melee_weapons()[row].price, digit("Meleeunlocked", row));
        EXPECT_EQ(MeleepageState::Meleecountselected, row + 2);
    }
}

TEST_F(ShopTest, SellsEveryPackWithItsContents) {
    // Grenades, knives and medikits so far; then armours, sniper rifles and assault guns.
    constexpr const char* kOwnedAfter[] = {"2 1 2 100000 110000 100000",    "4 3 4 110000 110000 101000",
                                           "8 7 7 111000 111000 101000",    "12 12 10 111100 111000 101100",
                                           "17 18 16 111110 111100 101100", "27 28 26 111111 111100 101110"};
    open_weapons_page();
    press({"ShowPackset"});
    for (int index = 0; index < 6; ++index) {
        if (index > 0) press({"Nextclicked"});
        // The packs add up, so each expected line includes those before it. The second pack takes
        // grenades from 2 to 4, knives from 1 to 3 and medikits from 2 to 4, and adds the second
        // armour and the third assault gun.
        expect_sale("BuyItem", gear::packs()[index].price, digit("Equipmentunlocked", index));
        press({"Equipbuttonclicked"});
        EXPECT_EQ(fmt::format("{} {} {} {} {} {}", save::get_int("Bombsavailable"), save::get_int("Knifesavailable"),
                              save::get_int("Medikitavailable"), save::get_string("Armorunlocked"),
                              save::get_string("Snippergunsunlocked"), save::get_string("Assaultgunsunlocked")),
                  kOwnedAfter[index]);
    }
}

TEST_F(ShopTest, SellsEachKitBundleOnceAVisit) {
    const std::tuple<const char*, const char*, const gear::Kit*> kits[] = {
        {"ShowNinjastarpage", "Knifesavailable", &gear::kKnives},
        {"ShowGranadepage", "Bombsavailable", &gear::kGrenades},
        {"ShowMedikitpage", "Medikitavailable", &gear::kMedikits}};
    open_weapons_page();
    press({"ShowMeleeset"});
    for (const auto& [page, key, kit] : kits) {
        const auto stock = [key = key] { return save::get_int(key); };
        press({page});
        // Row 0 sells one piece, row 1 two and row 2 three.
        for (int row = 0; row < 3; ++row) expect_sale(fmt::format("BuyItem{}", row), kit->prices[row], stock, row + 1);
        // Hiding the page and opening it again does not put the bundle back on sale: with coins to
        // spare, the tap takes nothing.
        set_coins(5000);
        press({"HidePage", page, "BuyItem0"});
        EXPECT_EQ(coins(), 5000);
        EXPECT_EQ(object(page).child("Count")->get<Label>()->text, std::to_string(stock()));
    }
    start_level();
    // 1 + 2 + 3 = 6 of each were bought; the medikits come to one more.
    EXPECT_EQ(UIcontrol::Mee->Totalknifes, 6);
    EXPECT_EQ(UIcontrol::Mee->Totalbombs, 6);
    EXPECT_EQ(UIcontrol::Mee->Totalmedikits, 7);
}

TEST_F(ShopTest, AnUpgradeBuysItsGunTooIfTheCoinsAllow) {
    const gear::Gun& gun = gear::gun(GunKind::Sniper, 1);
    open_weapons_page();
    // If the magazine costs 200 and the gun 1000, 1199 coins pay for the magazine and leave 999,
    // one too few for the gun. The upgrade is sold all the same, and the gun stays locked.
    set_coins(gun.magazines[0].cost + gun.price - 1);
    press({"Nextclicked", "ItemUpgradepurchase0"});
    EXPECT_EQ(coins(), gun.price - 1);
    EXPECT_EQ(save::get_string("Snippergunsunlocked"), "100000");

    // Now the second step and the gun are covered exactly. The magazine digit reaches 2, counting
    // the step bought above, and the gun, at index 1 but numbered 8, is selected.
    set_coins(gun.magazines[1].cost + gun.price);
    press({"ItemUpgradepurchase0"});
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(save::get_string("Snippergunammo"), "020000");
    EXPECT_EQ(UpgradepageState::Selectedsnipergun, 8);
}

TEST_F(ShopTest, WithoutACarouselOnlyOwnedGunsAreUpgraded) {
    setup.saves = {{"Earnedcash", "50000"}};
    open_xml(R"(<object name="Owned"><TextMesh/><Gunupgradesetup Gunnumber="1" AssignMagazinetext="."/></object>
                <object name="Locked"><Gunupgradesetup Gunnumber="2"/></object>)");
    // The locked gun is tried first; had it been sold, both the coins and the second digit below
    // would give it away.
    object("Locked").get<Gunupgradesetup>()->Purchasemagazines();
    object("Owned").get<Gunupgradesetup>()->Purchasemagazines();
    const gear::Step& step = gear::gun(1).magazines[0];
    EXPECT_EQ(save::get_string("Assalutgunammo"), "100000");
    EXPECT_EQ(coins(), 50000 - step.cost);
    // The text is set to the value of the step just bought, on the gun's own object, which
    // AssignMagazinetext names with a dot.
    EXPECT_EQ(object("Owned").get<TextMesh>()->text, std::to_string(step.value));
}

TEST_F(ShopTest, WhatAnEarlierRunBoughtIsEquippedForFreeAndReachesTheLevel) {
    setup.saves = {{"Snippergunsunlocked", "110000"}, {"Snippergunammo", "010000"},   {"Snippergunscope", "020000"},
                   {"Assaultgunsunlocked", "120000"}, {"Assalutgunsilent", "010000"}, {"Armorunlocked", "010000"},
                   {"Meleeunlocked", "10000"}};
    open_weapons_page();
    // The second gun of each kind, the second armour and the first melee weapon are owned in the
    // saves, so these taps equip and do not buy.
    press({"Nextclicked", "Equipbuttonclicked", "ShowAssaultset", "Nextclicked", "Equipbuttonclicked"});
    press({"ShowArmorset", "Nextclicked", "Equipbuttonclicked", "ShowMeleeset", "BuyItem0"});
    start_level();

    const gear::Gun &sniper = gear::gun(8), &assault = gear::gun(2);
    // Casts whole numbers and fractions alike to float, so that the result compares with
    // published().
    const auto stats = [](auto... values) { return std::array{static_cast<float>(values)...}; };
    // The coins the game began with are untouched.
    EXPECT_EQ(coins(), 100);
    // A saved digit n stands for the nth step, at index n - 1: the 1 for ammo gives magazines[0]
    // and the 2 for the scope gives scopes[1]. No silencer was saved, hence 0.
    EXPECT_EQ(published<SniperState>(), stats(sniper.power[2], sniper.magazines[0].value, sniper.scopes[1].value, 0));
    EXPECT_EQ(published<WeaponscriptState>(), stats(assault.power[0], assault.rounds, assault.field_of_view, 1));
    EXPECT_EQ(UIcontrol::Mee->Primaryweapon, 8);
    EXPECT_EQ(UIcontrol::Mee->Secondaryweapon, 2);
    EXPECT_EQ(UIcontrol::Mee->Meleetypeattack, 2);
    // The second armour gives 10 * 2.
    EXPECT_EQ(Player::Mee->Armorhealth, 20);
}

// A level puts the weapon away once its takedowns are spent; back in the menu it is taken again, unless the last
// weapon tapped there was one the coins did not cover.
TEST_F(ShopTest, TheMenuHandsBackTheMeleeWeaponThatALevelSpent) {
    setup.saves = {{"Meleeunlocked", "01000"}};
    // Plays a level just far enough to use the weapon up, then returns to the loadout, so that the
    // caller can go on tapping there.
    const auto spend_in_a_level = [&] {
        start_level();
        Meleeclick& dial = *UIcontrol::Mee->Rotateparent->get<Meleeclick>();
        // Each round stands for one takedown: a hit is set by hand and the dial is told to look.
        // After four the weapon must be put away.
        for (int takedown = 0; takedown < 4; ++takedown) {
            dial.Hitcount = 1;
            dial.Checkstatus();
        }
        ASSERT_EQ(MeleepageState::Meleecountselected, gear::kBareHands);
        scene::load("Menu");
        game().wait(1);
        press({"ShowUpgradePage"});
    };
    open_weapons_page();
    press({"ShowMeleeset", "BuyItem1"});
    spend_in_a_level();
    EXPECT_EQ(MeleepageState::Meleecountselected, gear::takedown_of_weapon(1));
    press({"ShowMeleeset"});
    EXPECT_EQ(object("Weapon1").child("BuyItem1")->child("Text")->get<Label>()->text, "EQUIPPED");

    // Without coins the tap on a weapon that is not owned is refused, but it is still the last one
    // tapped, so nothing is handed back after the level.
    set_coins(0);
    press({"BuyItem4"});
    spend_in_a_level();
    EXPECT_EQ(MeleepageState::Meleecountselected, gear::kBareHands) << "a weapon that is not owned was taken";
}

TEST_F(ShopTest, AnArmourIsPutOnWithoutAClickWhileEveryOtherTapClicks) {
    setup.saves = {{"Armorunlocked", "100000"}, {"Equipmentunlocked", "100000"}};
    open_weapons_page();
    // The wait lets the click of an earlier tap end. The tap is then made without press(), whose
    // half second of settling could outlast the sound. The first active Click object decides.
    const auto clicks = [&](const char* button) {
        game().wait(1);
        game().tap(button);
        for (const ObjectRef& source : game().find("Click"))
            if (source->is_active()) return source->get<AudioSource>()->is_playing();
        throw DriverError("the menu has no click");
    };
    EXPECT_TRUE(clicks("Equipbuttonclicked")) << "a gun";
    press({"ShowArmorset"});
    EXPECT_FALSE(clicks("Equipbuttonclicked"));
    EXPECT_EQ(PlayerState::Availablearmorhealth, 10);
    // The next armour is not owned and cannot be paid for, so the tap is a refused purchase, and
    // that clicks.
    set_coins(0);
    press({"Nextclicked"});
    EXPECT_TRUE(clicks("BuyItem")) << "a purchase that is refused";
    press({"ShowPackset"});
    EXPECT_TRUE(clicks("Equipbuttonclicked")) << "a pack";
}

TEST_F(ShopTest, StartTakesTheGunsOnDisplayOnlyIfTheyAreOwned) {
    setup.saves = {{"Assaultgunsunlocked", "110000"}};
    open_weapons_page();
    // The second assault gun is owned, but the second sniper rifle, left on display last, is not,
    // so START stays in the menu.
    press({"ShowAssaultset", "Nextclicked", "ShowSniperset", "Nextclicked", "GotoIngame"});
    EXPECT_EQ(scene::name(), "Menu") << "a gun that is not owned is on display";

    // From the packs tab START does lead into the level. The rifle that was only looked at is not
    // taken, so the first one, number 7, remains; the owned assault gun that was on display,
    // number 2, is.
    press({"ShowPackset"});
    start_level();
    EXPECT_EQ(UpgradepageState::Selectedsnipergun, 7);
    EXPECT_EQ(UpgradepageState::Selectedassaultgun, 2);
    EXPECT_EQ(SniperState::Powervalue, gear::gun(7).power[0]);
    EXPECT_EQ(WeaponscriptState::Powervalue, gear::gun(2).power[0]);
}

}  // namespace
}  // namespace holdover
