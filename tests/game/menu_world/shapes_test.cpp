#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/frame.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "game/menu_world/world_menu_test.h"
#include "game/services/ad_manager.h"
#include "game/support/world_buttons.h"

namespace holdover {
namespace {

// How many pixels right of the coin the amber ink of its price begins, along the coin's middle, and how wide the coin
// is drawn.
std::pair<int, int> gap_after_coin(const frame::Picture& picture, Object& coin) {
    const auto cameras = Camera::all();
    const Camera& camera = **std::find_if(cameras.rbegin(), cameras.rend(),
                                          [&](const Ref<Camera>& each) { return each->culling.has(coin.layer); });
    const float half = coin.get<SpriteRenderer>()->size.x / 2;
    const Vec2 left(camera.world_to_screen(coin.point_to_world(Vec3(-half, 0, 0))));
    const Vec2 right(camera.world_to_screen(coin.point_to_world(Vec3(half, 0, 0))));
    const int y = static_cast<int>(right.y);
    const int start = static_cast<int>(right.x) + 1;
    int x = start;
    for (; x < picture.width; ++x) {
        const std::uint8_t* rgba = &picture.rgba[4 * ((picture.height - 1 - y) * picture.width + x)];
        if (rgba[0] > 200 && rgba[1] > 120 && rgba[2] < 120) break;
    }
    return {x - start, static_cast<int>(right.x - left.x)};
}

// By the screen's width, at a height of 720.
class WorldShapes : public WorldMenu, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        setup.settings.width = GetParam();
        setup.settings.height = 720;
    }

    // The map's stops slide under the bar and the popup.
    static void expect_usable_buttons(std::string_view page) {
        SCOPED_TRACE(page);
        EXPECT_GT(expect_usable_world_buttons(*scene::find("Pages"), scene::find("Levelset").get()), 0);
    }

    // Checks that the canvas's rectangle covers none of the running buttons below `root`; returns how many it saw.
    static int expect_clear_of_buttons(Rect canvas_rect, std::string_view root) {
        const auto overlap = [](Rect a, Rect b) {
            return std::min(a.x + a.width, b.x + b.width) > std::max(a.x, b.x) &&
                   std::min(a.y + a.height, b.y + b.height) > std::max(a.y, b.y);
        };
        int buttons = 0;
        for (const Ref<BoxCollider>& box : scene::find(root)->get_all_below<BoxCollider>()) {
            const auto rect = screen_rect(*box);
            if (!box->is_running() || !rect) continue;
            ++buttons;
            EXPECT_FALSE(overlap(canvas_rect, *rect)) << box->object().path();
        }
        return buttons;
    }

    void walk(std::initializer_list<std::string_view> buttons, float pause) {
        for (const std::string_view button : buttons) {
            press({button}, pause);
            expect_usable_buttons(button);
        }
    }
};

TEST_P(WorldShapes, EveryPageHasButtonsThatAFingerCanHit) {
    arrive();
    expect_usable_buttons("menu");
    walk({"Settings", "Settingsclose", "Energybtn", "Energyclose", "GiftsBtn", "GiftsClose"}, 1.2f);
    walk({"Contract"}, 5);
    walk({"Popclose"}, 1.2f);
    walk({"Backbtn", "Inventory"}, kPageChangeSeconds);
    walk({"Assaultbtn", "Meleebtn", "Bodyarmor", "Equipmentbtn", "Cashbtn"}, 1.2f);
}

// The word of a claimed bonus is on the canvas, which grows taller at 4:3, while the main menu's column keeps its place
// on the screen.
TEST_P(WorldShapes, AClaimedBonusIsAnnouncedClearOfTheMainMenusButtons) {
    boot({{"DayKey", "0"}});
    ASSERT_TRUE(game().until([&] { return object("DailyBonus").is_active(); }, 5));
    press({"ClaimBonus"}, 1.8f);
    const auto word = ui::visible_rect(object("BonusClaimed"));
    ASSERT_TRUE(word);
    EXPECT_GE(expect_clear_of_buttons(*word, "Menugroup"), 3);
}

// The word of coins claimed from a popup comes down below the bar, so that the counters it speaks of stay in view.
TEST_P(WorldShapes, AToastLeavesTheTopBarsButtonsInView) {
    boot();
    AdManager::instance->ShowToast("1000 coins added successfully");
    game().wait(0.5f);
    const auto toast = ui::visible_rect(object("Toast"));
    ASSERT_TRUE(toast);
    EXPECT_EQ(expect_clear_of_buttons(*toast, "Energy"), 3);
}

// A wider screen stretches the loadout's buttons and cards, and their coins come back beside the prices.
TEST_P(WorldShapes, TheLoadoutsPricesKeepTheirCoinsBesideThem) {
    arrive({{"Earnedcash", "100000"}});
    go("Inventory");
    const auto expect_coins_beside_prices = [&](std::initializer_list<std::string_view> buttons,
                                                std::string_view coin) {
        game().open_display();
        const frame::Picture picture = frame::capture();
        for (const std::string_view button : buttons) {
            const auto [gap, width] = gap_after_coin(picture, *object(button).child(coin));
            EXPECT_LE(gap, width) << button;
        }
    };
    expect_coins_beside_prices({"Ammoupgrade", "Scopeupgrade", "Silenceupgrade"}, "Coin");
    press({"Meleebtn"});
    expect_coins_beside_prices({"Itembuybtn1", "Itembuybtn3", "Itembuybtn5"}, "Lock/Coin");
}

INSTANTIATE_TEST_SUITE_P(FromTabletToPhone, WorldShapes, testing::Values(960, 1280, 1600));

// The login bonus shows every day of its run whole, today's among them, at the phones' shapes too: no day stands cut
// at the edge of a strip that scrolls.
using BonusShapes = WorldShapes;

TEST_P(BonusShapes, EveryDayOfTheBonusIsWhole) {
    boot({{"DayKey", "5"}});
    ASSERT_TRUE(game().until([&] { return object("DailyBonus").is_active(); }, 5));
    game().wait(1.5f);
    const auto first = ui::visible_rect(object("Day1"));
    ASSERT_TRUE(first);
    for (int day = 1; day <= 8; ++day) {
        const std::string name = "Day" + std::to_string(day);
        SCOPED_TRACE(name);
        const auto tile = ui::visible_rect(object(name));
        ASSERT_TRUE(tile);
        EXPECT_NEAR(tile->width, first->width, 1);
        EXPECT_NEAR(tile->height, first->height, 1);
        EXPECT_GE(tile->x, 0);
        EXPECT_LE(tile->x + tile->width, screen::size().x);
    }
    EXPECT_TRUE(object("Day6").child("Today")->is_active());
}

INSTANTIATE_TEST_SUITE_P(FromTabletToPhone, BonusShapes, testing::Values(960, 1280, 1600, 1680));

}  // namespace
}  // namespace holdover
