#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "game/menu_world/world_menu_test.h"
#include "playtest/sight.h"

namespace holdover {
namespace {

constexpr float kLeastShareOfHeight = 0.09f;

// By the screen's width, at a height of 720.
class WorldShapes : public WorldMenu, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        setup.settings.width = GetParam();
        setup.settings.height = 720;
    }

    // The pixels that the collider's box covers, seen by the topmost camera that draws its layer.
    static std::optional<Rect> rect_of(const BoxCollider& box) {
        const Object& object = box.object();
        const auto cameras = Camera::all();
        const auto camera = std::find_if(cameras.rbegin(), cameras.rend(),
                                         [&](const Ref<Camera>& each) { return each->culling.has(object.layer); });
        if (camera == cameras.rend()) return std::nullopt;
        Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
        for (const float x : {-0.5f, 0.5f})
            for (const float y : {-0.5f, 0.5f}) {
                const Vec2 corner(
                    (*camera)->world_to_screen(object.point_to_world(box.center() + box.size() * Vec3(x, y, 0))));
                low = glm::min(low, corner);
                high = glm::max(high, corner);
            }
        return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
    }

    // Every button that a finger can reach now: whole on the screen, a finger high, and clear of the others. The
    // colliders that stretch over most of the screen are shades that keep touches from what lies behind them.
    // The map's stops need only be high enough.
    void expect_usable_buttons(std::string_view page) {
        SCOPED_TRACE(page);
        const Vec2 size = screen::size();
        const ObjectRef pages = scene::find("Pages"), map = scene::find("Levelset");
        std::vector<std::pair<std::string, Rect>> buttons;
        for (const Ref<BoxCollider>& box : scene::find_all<BoxCollider>()) {
            Object& object = box->object();
            if (!box->is_running() || !object.is_inside(*pages)) continue;
            const auto aim = sight::aim_at(object);
            const auto rect = rect_of(*box);
            if (!aim || aim->access != sight::Access::Clear || !rect || rect->height > size.y / 2) continue;
            // Some are exactly that high, give or take the rounding.
            EXPECT_GE(rect->height, kLeastShareOfHeight * size.y - 0.01f) << object.path();
            // The map's stops scroll under the bar and the popup, and off the screen.
            if (object.is_inside(*map)) continue;
            buttons.emplace_back(object.path(), *rect);
            EXPECT_TRUE(rect->x >= 0 && rect->y >= 0 && rect->x + rect->width <= size.x &&
                        rect->y + rect->height <= size.y)
                << object.path() << " at " << rect->x << ", " << rect->y;
        }
        EXPECT_FALSE(buttons.empty());
        for (std::size_t a = 0; a < buttons.size(); ++a)
            for (std::size_t b = 0; b < a; ++b) {
                const Rect &one = buttons[a].second, &other = buttons[b].second;
                const bool apart =
                    std::min(one.x + one.width, other.x + other.width) - std::max(one.x, other.x) < 0.5f ||
                    std::min(one.y + one.height, other.y + other.height) - std::max(one.y, other.y) < 0.5f;
                EXPECT_TRUE(apart) << buttons[a].first << " and " << buttons[b].first;
            }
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

INSTANTIATE_TEST_SUITE_P(FromTabletToPhone, WorldShapes, testing::Values(960, 1280, 1600));

}  // namespace
}  // namespace holdover
