/*
 * Plays buying and equipping on the loadout page and checks the coins, the saved unlock strings,
 * the labels and what the level receives. On most shelves a first tap on the buy button pays and a
 * second equips, so a repeated name in a tap list is two different actions. Unlock strings hold
 * one digit for each item in shelf order, 1 for owned. Several tests start one coin short of a
 * price and then add the coin, to fix the exact threshold.
 */
#include <tuple>

#include "engine/render/sprite_renderer.h"
#include "game/loadout/loadout_test.h"
#include "game/loadout/upgradepage.h"
#include "game/state/gear.h"
#include "game/state/labels.h"

namespace holdover {
namespace {

using LoadoutShop = LoadoutTest;
using Keys = UpgradepageState;

TEST_F(LoadoutShop, AGunSellsAtExactlyItsPriceAndASecondTapEquipsIt) {
    arrive({{"Earnedcash", "8999"}});
    // One coin short, neither the second sniper gun nor an upgrade for it may be sold.
    tap({"NextBtn", "Buy", "Ammoupgrade"});
    EXPECT_EQ(coins(), 8999);
    EXPECT_EQ(text_of(object("Buy").child("Buytext")), "9000");

    add_saved(Keys::Earnedcash, 1);
    tap({"Buy"});
    EXPECT_EQ(coins(), 0);
    // The first gun is owned from the start, and the second has just joined it.
    EXPECT_EQ(save::get_string(Keys::Snippergunsunlocked), "110000");
    EXPECT_FALSE(object("Buy").child("Coin")->is_active());
    // Paying does not equip: the first sniper gun, number 7, stays selected until the next tap
    // makes it 8.
    EXPECT_EQ(Keys::Selectedsnipergun, 7);
    tap({"Buy"});
    EXPECT_EQ(Keys::Selectedsnipergun, 8);
}

// A finger lost on Buy, as when the window hides under it, buys nothing; the next tap does.
TEST_F(LoadoutShop, BuyHeldAsTheWindowHidesBuysNothing) {
    arrive({{"Earnedcash", "9000"}});
    tap({"NextBtn"});
    game().down(0, game().spot("Buy"));
    game().wait(0.3f);
    // The touch is cancelled instead of lifted, so it must not count as a tap.
    game().cancel(0);
    game().wait(1.2f);
    EXPECT_EQ(coins(), 9000);
    tap({"Buy"});
    EXPECT_EQ(coins(), 0);
}

TEST_F(LoadoutShop, TheLevelGetsWhatIsEquippedAndNotWhatWasBrowsedLast) {
    arrive({{"Earnedcash", "100000"}});
    tap({"Sniperbtn2", "Buy", "Buy", "Silenceupgrade"});
    EXPECT_TRUE(object("equippeddSniper").children().at(0)->is_active());
    // Only browsed. This gun must not reach the level, and neither may the last assault gun or
    // armour looked at below.
    tap({"Sniperbtn6"});
    tap({"Assaultbtn", "NextBtn", "NextBtn", "Buy", "Buy", "Ammoupgrade", "NextBtn"});
    // Buys and equips the second weapon, then buys the first, which selects it; the last tap
    // selects the second again, giving 3 in the level.
    tap({"Meleebtn", "Itembuybtn2", "Itembuybtn2", "Itembuybtn1", "Itembuybtn2"});
    tap({"Bodyarmor", "ArmorNextBtn", "Armorbuy"});
    // The armour is paid for but not worn until the next tap.
    EXPECT_EQ(PlayerState::Availablearmorhealth, 0);
    tap({"Armorbuy", "ArmorNextBtn"});
    // In order of purchase: sniper gun, silencer, assault gun, ammo, the second and first melee
    // weapons, and the armour. They come to 34900, leaving 65100.
    EXPECT_EQ(coins(), 100000 - 9000 - 1200 - 16500 - 1200 - 2500 - 1000 - 3500);
    EXPECT_EQ(save::get_int(Keys::Totalmeleeunlocked), 2);

    game().tap("Startmission");
    ASSERT_TRUE(game().until("LEVEL0", 15));
    EXPECT_EQ(Keys::Selectedsnipergun, 8);
    EXPECT_EQ(Keys::Selectedassaultgun, 3);
    EXPECT_EQ(SniperState::Powervalue, gear::gun(8).power[0]);
    EXPECT_EQ(SniperState::Silencevalue, 1);
    EXPECT_EQ(WeaponscriptState::Magazinesvalue, gear::gun(3).magazines[0].value);
    EXPECT_EQ(MeleepageState::Meleecountselected, 3);
    EXPECT_EQ(PlayerState::Availablearmorhealth, 20);
}

// Under the line that says EQUIPPED, the button of what is already equipped still reads EQUIP, so it is shaded; the
// button of an owned item that is not equipped is bright until a tap equips it.
TEST_F(LoadoutShop, TheButtonOfWhatIsEquippedIsShaded) {
    struct Shelf {
        const char *tab, *buy, *next, *previous;
        // A sniper gun is equipped from the start, but no armour is, so the first armour's button
        // begins bright even though it is owned.
        bool first_is_equipped;
    };
    const Shelf shelves[] = {
        {"Sniperbtn", "Buy", "NextBtn", "PrevBtn", true},
        {"Bodyarmor", "Armorbuy", "ArmorNextBtn", "ArmorPrevBtn", false},
    };
    // Owning the first two items on both shelves means that no tap below buys anything.
    arrive({{Keys::Snippergunsunlocked, "110000"}, {Keys::Armorunlocked, "110000"}});
    for (const Shelf& shelf : shelves) {
        // Each call also checks the wording, in upper case because the shelves write Equip
        // differently.
        const auto shaded = [&] {
            EXPECT_EQ(upper_case(text_of(object(shelf.buy).child("Buytext"))), "EQUIP") << shelf.buy;
            return object(shelf.buy).get<SpriteRenderer>()->color.r < 0.9f;
        };
        tap({shelf.tab});
        EXPECT_EQ(shaded(), shelf.first_is_equipped) << shelf.buy;
        tap({shelf.next});
        EXPECT_FALSE(shaded()) << shelf.buy;
        tap({shelf.buy});
        EXPECT_TRUE(shaded()) << shelf.buy;
        tap({shelf.previous});
        // Equipping the second item has taken the shade from the first.
        EXPECT_FALSE(shaded()) << shelf.buy;
    }
}

TEST_F(LoadoutShop, APackSellsOnceAndItsContentsShowInTheOtherTabs) {
    arrive({{"Earnedcash", "50000"}});
    tap({"Equipmentbtn", "EquipmentNextBtn", "Equipmentbuy", "Equipmentbuy"});
    // The price is taken once, although the buy button was tapped twice.
    EXPECT_EQ(coins(), 50000 - gear::packs()[1].price);
    EXPECT_EQ(save::get_string(Keys::Equipmentunlocked), "010000");
    EXPECT_EQ(text_of(object("Medikitupgrade").child("Count")), "3");

    tap({"Assaultbtn"});
    // The pack brought medikits, the third assault gun and the second armour, so their own tabs
    // must treat them as owned.
    EXPECT_FALSE(object("Assaultbtn3").child("Lock")->is_active());
    tap({"Bodyarmor", "Armortile2"});
    EXPECT_EQ(text_of(object("Armorbuy").child("Buytext")), "Equip");
}

TEST_F(LoadoutShop, ArmourPacksAndMeleeSellOnlyForTheWholePriceAndABuyEquipsNothing) {
    struct Shelf {
        const char *tab, *buy;
        int price;
        const char* key;
        std::string bought;
    };
    const Shelf shelves[] = {
        {"Bodyarmor", "Armorbuy", gear::armours()[0].price, Keys::Armorunlocked, "100000"},
        {"Equipmentbtn", "Equipmentbuy", gear::packs()[0].price, Keys::Equipmentunlocked, "100000"},
        {"Meleebtn", "Itembuybtn1", gear::melee_weapons()[0].price, Keys::Meleeunlocked, "10000"},
    };
    arrive({{"Earnedcash", "0"}});
    const auto strip_melee = [this] { return object("equippedMelee").get<SpriteRenderer>()->sprite; };
    // Taken before anything is bought, to show later that the purchase alone leaves the strip
    // unchanged.
    const Asset<Sprite> bare_hands = strip_melee();
    for (const Shelf& shelf : shelves) {
        // Read from the save instead of assumed, so a refused sale is checked against whatever the
        // shelf held before.
        const std::string before = save::get_string(shelf.key);
        // Sets the balance outright, so each shelf starts one coin short whatever the last one
        // cost.
        save::set_int(Keys::Earnedcash, shelf.price - 1);
        tap({shelf.tab, shelf.buy});
        EXPECT_EQ(coins(), shelf.price - 1) << shelf.buy;
        EXPECT_EQ(save::get_string(shelf.key), before) << shelf.buy;

        add_saved(Keys::Earnedcash, 1);
        tap({shelf.buy});
        EXPECT_EQ(coins(), 0) << shelf.buy;
        EXPECT_EQ(save::get_string(shelf.key), shelf.bought) << shelf.buy;
        EXPECT_EQ(text_of(object("Totalcash")), "0") << shelf.buy;
    }
    EXPECT_EQ(PlayerState::Availablearmorhealth, 0);
    // The knife that was bought is chosen, but the strip waits for the tap that equips it.
    EXPECT_EQ(MeleepageState::Meleecountselected, 2);
    EXPECT_EQ(save::get_int(Keys::Totalmeleeunlocked), 1);
    EXPECT_EQ(strip_melee(), bare_hands);
    tap({"Itembuybtn1"});
    EXPECT_EQ(strip_melee(), Asset<Sprite>::named(gear::melee_picture(0)));
    // The word sits in the middle of its button, where a price leaves room for the coin.
    const auto off_centre = [this](const char* card) {
        // Measured from the card's own button, so the result does not depend on where the card
        // stands.
        return object(card).child("Buytext")->position().x - object(card).child("Button")->position().x;
    };
    EXPECT_NEAR(off_centre("Itembuybtn1"), 0, 0.01f);
    // The second weapon is still for sale, so its price sits to the right of the middle, leaving
    // room for the coin.
    EXPECT_GT(off_centre("Itembuybtn2"), 0.05f);
    for (const char* bought : {"Armorbuy", "Equipmentbuy"})
        EXPECT_NEAR(object(bought).child("Buytext")->local_position().x, 0, 0.01f) << bought;
}

TEST_F(LoadoutShop, APacksCoinIsOpaqueFromTheTapAndThenFollowsTheLabel) {
    arrive({{"Earnedcash", "10000"}});
    const ObjectRef coin = object("Equipmentbuy").child("Coin");
    const auto opacity = [&] { return coin->get<SpriteRenderer>()->color.a; };
    // It fades out with its tab.
    tap({"Equipmentbtn", "Meleebtn"});
    ASSERT_EQ(opacity(), 0);
    game().tap("Equipmentbtn");
    // Far too short for a fade, so an opaque coin here means that its opacity was set by the tap
    // itself.
    game().wait(0.05f);
    EXPECT_EQ(opacity(), 1);
    game().wait(1.2f);
    EXPECT_TRUE(coin->is_active());
    tap({"Equipmentbuy"});
    EXPECT_EQ(text_of(object("Equipmentbuy").child("Buytext")), "Equip");
    // Once the label is a word instead of a price, the coin is switched off, not merely made
    // transparent.
    EXPECT_FALSE(coin->is_active());
}

TEST_F(LoadoutShop, AShelfBrowsesItsSixItemsAndReopensAtTheFirst) {
    arrive({});
    for (const auto& [tab, stem, first] :
         {std::tuple{"Bodyarmor", "Armor", "SCOUT VEST"}, std::tuple{"Equipmentbtn", "Equipment", "RECRUIT POUCH"}}) {
        const std::string next = std::string(stem) + "NextBtn", previous = std::string(stem) + "PrevBtn";
        tap({tab});
        EXPECT_FALSE(game().can_tap(previous)) << stem;
        // Five steps from the first item reach the sixth, where the next button stops working.
        for (int step = 0; step < 5; ++step) tap({next});
        EXPECT_FALSE(game().can_tap(next)) << stem;
        EXPECT_TRUE(game().can_tap(previous)) << stem;
        // Leaving the tab and returning must forget the sixth item and show the first.
        tap({"Meleebtn", tab});
        EXPECT_FALSE(game().can_tap(previous)) << stem;
        EXPECT_EQ(text_of(object(std::string(stem) + "details").child("Itemname")), first);
    }
}

TEST_F(LoadoutShop, TheKitShopLocksThePageUntilItCloses) {
    arrive({{"Earnedcash", "1000"}});
    tap({"Granadeupgrade", "Buybomb2"});
    EXPECT_EQ(text_of(object("Granadeupgrade").child("Count")), "2");
    // The second bomb pack cost 540 of the 1000, and the page's own counter follows a sale made in
    // the kit shop.
    EXPECT_EQ(text_of(object("Totalcash")), "460");
    tap({"Bombclose", "Meleebtn"});
    EXPECT_TRUE(game().shows("MACHETE"));
}

TEST_F(LoadoutShop, NameModelAndNumbersBelongToOneGun) {
    arrive({});
    tap({"Sniperbtn6"});
    EXPECT_FALSE(game().can_tap("NextBtn"));
    EXPECT_TRUE(object("Snipermodel6").is_active());
    // Coming back resets the tab from the sixth gun to the first, so the name, the power and the
    // model must all change together.
    tap({"Meleebtn", "Sniperbtn"});
    EXPECT_EQ(text_of(object("Gundetailset").child("Itemname")), "HERON");
    EXPECT_EQ(text_of(object("Gundetails").child("Power/Value")), "600");
    EXPECT_TRUE(object("Snipermodel1").is_active());
    EXPECT_FALSE(object("Snipermodel6").is_active());
}

TEST_F(LoadoutShop, ConnectingGrantsAGunForNothingAndLeavesTheLabelWithTheGunOnShow) {
    arrive({});
    // Runs one of the page's handlers by name, standing in for the outcome of connecting, then
    // gives the page a second to react.
    const auto call = [this](const char* handler) {
        Fields::find_handler(*Upgradepage::Mee, handler)();
        game().wait(1);
    };
    tap({"Sniperbtn3"});
    call("UnlockonfbconnectSniper");
    // The connect button takes the place of Buy while the offer stands.
    EXPECT_FALSE(game().can_tap("Buy"));
    EXPECT_TRUE(game().shows("CONNECT"));
    call("Unlocksnipergun");
    // The third gun is granted and the second is still locked; the third is also on show, so its
    // label turns to EQUIP.
    EXPECT_EQ(save::get_string(Keys::Snippergunsunlocked), "101000");
    EXPECT_FALSE(game().can_tap("Fbconnectbtn"));
    EXPECT_EQ(text_of(object("Buy").child("Buytext")), "EQUIP");

    tap({"Assaultbtn", "Assaultbtn4"});
    call("UnlockonfbconnectAssault");
    EXPECT_TRUE(game().can_tap("Fbconnectbtn"));
    call("UnlockAssaultGun");
    EXPECT_EQ(save::get_string(Keys::Assaultgunsunlocked), "110000");
    EXPECT_FALSE(object("Assaultbtn2").child("Lock")->is_active());
    // The grant was for the second gun while the fourth is on show, so the label must keep the
    // fourth gun's price.
    EXPECT_EQ(text_of(object("Buy").child("Buytext")), "26500");
    // No balance was saved, so this is the starting one, untouched by either grant.
    EXPECT_EQ(coins(), 100);
}

TEST_F(LoadoutShop, WhatIsBoughtInOneFormIsOwnedInTheOther) {
    arrive({{"Earnedcash", "20000"}});
    // Bought but not equipped, so the other menu has to find it owned and equip it itself.
    tap({"Sniperbtn2", "Buy"});

    // Changes the running game's options and reloads the scene; calling arrive again would instead
    // begin from a fresh save.
    options.menu = Options::Menu::Canvas;
    scene::load("Menu");
    game().wait(7);
    tap({"ShowLevelSelectionPage", "ShowUpgradePage", "Nextclicked", "Equipbuttonclicked"});
    EXPECT_EQ(Keys::Selectedsnipergun, 8);
    // An upgrade bought in this menu, paid from the 11000 left after the gun; the world menu must
    // later show it as fitted.
    tap({"ItemUpgradepurchase2"});

    options.menu = Options::Menu::World;
    scene::load("Menu");
    walk_in();
    tap({"Sniperbtn2"});
    EXPECT_TRUE(game().shows("Fitted"));
}

}  // namespace
}  // namespace holdover
