#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "game/menu_world/world_menu_test.h"
#include "game/support/world_buttons.h"

namespace holdover {
namespace {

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
    const auto overlap = [](Rect a, Rect b) {
        return std::min(a.x + a.width, b.x + b.width) > std::max(a.x, b.x) &&
               std::min(a.y + a.height, b.y + b.height) > std::max(a.y, b.y);
    };
    int buttons = 0;
    for (const Ref<BoxCollider>& box : scene::find("Menugroup")->get_all_below<BoxCollider>()) {
        const auto rect = screen_rect(*box);
        if (!box->is_running() || !rect) continue;
        ++buttons;
        EXPECT_FALSE(overlap(*word, *rect)) << box->object().path();
    }
    EXPECT_GE(buttons, 3);
}

INSTANTIATE_TEST_SUITE_P(FromTabletToPhone, WorldShapes, testing::Values(960, 1280, 1600));

}  // namespace
}  // namespace holdover
