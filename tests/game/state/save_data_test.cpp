/*
 * Checks that saved values are repaired without losing good ones, that level documents are read
 * strictly, and that the campaign's rewards cover its planned purchases. The tests work on the
 * save store and the parser directly, without starting a game. The last one plays the economy
 * through in level order, buying before each level and collecting its reward afterwards.
 */
#include "game/state/save_data.h"

#include <climits>

#include "game/state/campaign.h"
#include "game/state/level_data.h"
#include "game/support/game_test.h"

namespace holdover {
namespace {

TEST(SaveData, DamagedItemStringsAreRepairedAndOtherValuesKept) {
    save::set_string("Snippergunsunlocked", "x01");
    save::set_string("Snippergunammo", "3-2");
    save::set_int("Meleeunlocked", 7);
    save::set_int("Earnedcash", 0);
    write_save_defaults();
    // Each character is judged by itself: the x becomes 1, the 0 and 1 after it stay, and zeros
    // fill the string up to six. In the ammunition string the dash becomes 0 between the 3 and the
    // 2 that are kept.
    EXPECT_EQ(save::get_string("Snippergunsunlocked"), "101000");
    EXPECT_EQ(save::get_string("Snippergunammo"), "302000");
    EXPECT_EQ(save::get_string("Meleeunlocked"), "00000");
    EXPECT_EQ(coins(), 0);
}

TEST(SaveData, SumsStopAtTheLargestValue) {
    save::set_int("Earnedcash", INT_MAX - 5);
    EXPECT_EQ(add_saved("Earnedcash", 1000), INT_MAX);
}

TEST(LevelDocument, OnlyLevelDataIsAcceptedAndBadValuesChangeNothing) {
    for (const char* text :
         {"", "<html><body>Log in</body></html>", "<Levels/>", "<Levels><Level/></Levels>", "<Levels><Level1"})
        EXPECT_FALSE(LevelData::parse(text)) << text;

    // The two Level2 elements make one record in which the later A wins, its spaces and plus sign
    // accepted. B is no number, C does not fit an int and D is absent, so those three variables
    // keep their 5.
    const auto data = LevelData::parse(R"(<Levels><Level2 A="1" B="x" C="99999999999"/><Level2 A=" +7 "/></Levels>)");
    int a = 0, b = 5, c = 5, d = 5;
    data->record(2)->read("A", a);
    data->record(2)->read("B", b);
    data->record(2)->read("C", c);
    data->record(2)->read("D", d);
    EXPECT_EQ(std::tuple(a, b, c, d), std::tuple(7, 5, 5, 5));
    EXPECT_FALSE(data->record(1));
}

TEST(Campaign, FirstWinsPayForTheShoppingList) {
    write_save_defaults();
    for (int level = 1; level <= campaign::kLevelCount; ++level) {
        for (const campaign::Purchase& purchase : campaign::shopping_list()) {
            if (purchase.level != level) continue;
            // The armour entry is looked up for gun purchases too, so their armour index must be
            // valid as well.
            int price = gear::armours()[purchase.armour].price;
            if (purchase.gun_number) price = gear::gun(purchase.gun_number).price;
            if (purchase.upgrade) {
                const gear::Gun& gun = gear::gun(purchase.gun_number);
                const int bought = gear::level_of(gun, *purchase.upgrade);
                // The number of steps already bought is the index of the next one: with none
                // bought, step 0 is paid for and the digit becomes 1.
                price = gun.steps(*purchase.upgrade).at(bought).cost;
                set_item_digit(gear::upgrade_key(gun.kind(), *purchase.upgrade), gun.index(), bought + 1);
            }
            // The comparison is strict, so at least one coin must be left after every purchase.
            ASSERT_GT(coins(), price) << "before level " << level;
            spend_coins(price);
        }
        add_saved("Earnedcash", campaign::level_info(level).reward);
    }
}

}  // namespace
}  // namespace holdover
