#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "game/combat/ui_control.h"
#include "game/missions/leveltarget.h"
#include "game/services/ad_manager.h"
#include "game/state/layers.h"
#include "game/state/shared_state.h"
#include "game/support/game_test.h"
#include "game/support/world_buttons.h"

namespace holdover {
namespace {

// How many pixels of the box from `low` to `high` (screen pixels, from the bottom left) differ between two pictures
// by more than `tolerance` in some colour channel.
int pixels_changed(const frame::Picture& one, const frame::Picture& other, Vec2 low, Vec2 high, int tolerance) {
    int changed = 0;
    for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y)
        for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
            const std::size_t at = 4 * ((one.height - 1 - y) * one.width + x);
            for (int channel = 0; channel < 3; ++channel)
                if (std::abs(one.rgba[at + channel] - other.rgba[at + channel]) > tolerance) {
                    ++changed;
                    break;
                }
        }
    return changed;
}

// A level's panels over the HUD, and the result that follows it, by the screen's width at a height of 720.
class LevelScreens : public GameTest, public testing::WithParamInterface<std::tuple<int, bool>> {
protected:
    void SetUp() override {
        setup.settings.width = std::get<0>(GetParam());
        setup.settings.height = 720;
        setup.level = 1;
        setup.saves = {
            {"Earnedcash", "5000"}, {"Knifesavailable", "0"}, {"Bombsavailable", "0"}, {"Medikitavailable", "0"}};
        ASSERT_TRUE(launch().until([this] { return game().can_tap("Okbtn"); }, 20));
        game().wait(1);
    }

    void expect_usable_buttons(std::string_view panel, const char* root) {
        SCOPED_TRACE(panel);
        EXPECT_GT(expect_usable_world_buttons(*scene::find(root)), 0);
    }

    void walk(std::initializer_list<std::pair<const char*, const char*>> opened_and_closed) {
        for (const auto& [opener, closer] : opened_and_closed) {
            game().tap(opener);
            game().wait(2.5f);
            expect_usable_buttons(opener, "UIsetup");
            game().tap(closer);
            game().wait(1.5f);
        }
    }
};

TEST_P(LevelScreens, EveryPanelAndTheResultHaveButtonsThatAFingerCanHit) {
    expect_usable_buttons("briefing", "UIsetup");
    game().tap("Okbtn");
    game().wait(1);
    walk({{"Pausebutton", "Resume"},
          {"Checkknifes", "Knifeclose"},
          {"Checkbombs", "Bombclose"},
          {"Medikit", "Medikitclose"}});
    std::get<1>(GetParam()) ? UIcontrol::Mee->Showlevelcompleted() : UIcontrol::Mee->Showlevelfail();
    ASSERT_TRUE(game().until("Levelcomplete", 10));
    game().wait(5);
    expect_usable_buttons("result", "Screen");
}

INSTANTIATE_TEST_SUITE_P(FromTabletToPhone, LevelScreens,
                         testing::Combine(testing::Values(960, 1280, 1600), testing::Bool()), [](const auto& info) {
                             return fmt::format("{}At{}", std::get<1>(info.param) ? "Won" : "Lost",
                                                std::get<0>(info.param));
                         });

// The orders that come in the middle of a level hide whatever lies behind their panel: a headshot's banner and badge
// that come up under it leave the panel's picture as it was, down to the world seen through it, and the world just
// above it, where the badge's tip reaches. So they do as well while the panel is still faint, fading in.
TEST_F(GameTest, TheMidLevelOrdersHideAHeadshotBannerBehindThem) {
    setup.level = 1;
    setup.settings.width = 1280;
    setup.settings.height = 720;
    ASSERT_TRUE(launch().until([this] { return game().can_tap("Okbtn"); }, 20));
    game().tap("Okbtn");
    game().wait(1);
    Leveltarget::Mee->Leveltext2 = "Hold the quay until the boat comes.";
    Leveltarget::Mee->Showleveltext(2, 0);
    game().wait(2);
    game().open_display();

    Object& orders = object("Initialtext");
    const Object& panel = *orders.child("Panel");
    const Object& badge = object("Headshotimage");
    Camera& hud = *scene::find("HUD Camera")->get<Camera>();
    const auto half_of = [](const Object& picture) {
        return picture.get<SpriteRenderer>()->size * glm::abs(Vec2(picture.world_scale())) / 2.0f;
    };
    const Vec2 half = half_of(panel);
    // Clear of the panel's rim, which is thinner than the rest.
    const Vec2 inset{0.3f, 0.3f};
    const Vec3 low = hud.world_to_screen(panel.position() - Vec3(half - inset, 0));
    const Vec3 high = hud.world_to_screen(panel.position() + Vec3(half - inset, 0));
    // The panel keeps the opacity it has, for as long as the banner shows: whole, and as it is early in its fade-in.
    // Through a faint panel the men, their bars and the markers would be seen moving, so the HUD camera wipes the world
    // away and leaves the bars out.
    for (const float opacity : {1.0f, 0.4f}) {
        SCOPED_TRACE(opacity);
        if (opacity < 1) {
            hud.clear = Camera::Clear::Color;
            hud.culling = LayerMask::of(Layer::UInew);
        }
        tween::stop(orders);
        tween::fade(orders, {.a = opacity, .time = 0.01f});
        game().wait(1.5f);
        const frame::Picture before = frame::capture();
        UIcontrol::Mee->Showheadshottext();
        game().wait(0.4f);
        const Vec3 word = hud.world_to_screen(object("Headshottext").position());
        const Vec3 tip = hud.world_to_screen(badge.position() + Vec3(0, half_of(badge).y, 0));
        for (const Vec3& piece : {word, hud.world_to_screen(badge.position())}) {
            ASSERT_GT(piece.x, low.x);
            ASSERT_LT(piece.x, high.x);
            ASSERT_GT(piece.y, low.y);
            ASSERT_LT(piece.y, high.y);
        }
        const frame::Picture after = frame::capture();
        EXPECT_EQ(pixels_changed(after, before, Vec2(low), Vec2(high.x, std::max(high.y, tip.y + 2)), 4), 0);
    }
}

// The word of coins added, as a popup claimed over the result screen brings it. It lies on a canvas that grows taller
// on a 4:3 screen, where the result screen's own pieces keep their size; level 97 has the longest place name. Where
// the toast lies, the screen with all its pieces draws just what its backdrop alone does; and once the screen has
// gone the toast comes down under the menu's coin counter again.
class ResultToast : public GameTest, public testing::WithParamInterface<int> {};

TEST_P(ResultToast, CoversNoneOfTheScreensPiecesAndGoesBackAfterwards) {
    constexpr const char* kText = "1000 coins added successfully";
    setup.settings.width = GetParam();
    setup.settings.height = 720;
    setup.saves = {{"Isnotshown", "true"}};
    ASSERT_TRUE(launch().until("Menu", 20));
    AdManager::instance->ShowToast(kText);
    game().wait(0.5f);
    const auto in_menu = ui::visible_rect(object("Toast"));
    ASSERT_TRUE(in_menu);

    LevelselectionState::Selectedlevel = 97;
    ChecklevelstatusState::Showgroup = ChecklevelstatusState::kWon;
    scene::load("Levelcomplete");
    game().wait(4);
    game().open_display();
    const frame::Picture whole = frame::capture();
    for (const ObjectRef& piece : object("Completegroup").children())
        if (piece->name != "Bg") piece->set_active(false);
    object("Trimmings").set_active(false);
    object("Cashbtn").set_active(false);
    const frame::Picture backdrop = frame::capture();

    AdManager::instance->ShowToast(kText);
    game().wait(0.5f);
    const auto toast = ui::visible_rect(object("Toast"));
    ASSERT_TRUE(toast);
    const Vec2 corner{toast->x, toast->y};
    EXPECT_EQ(pixels_changed(whole, backdrop, corner, corner + Vec2{toast->width, toast->height}, 24), 0);

    scene::load("Menu");
    ASSERT_TRUE(game().until("Menu", 20));
    AdManager::instance->ShowToast(kText);
    game().wait(0.5f);
    const auto back = ui::visible_rect(object("Toast"));
    ASSERT_TRUE(back);
    EXPECT_EQ(std::tie(back->x, back->y, back->width, back->height),
              std::tie(in_menu->x, in_menu->y, in_menu->width, in_menu->height));
}

INSTANTIATE_TEST_SUITE_P(FromTabletToPhone, ResultToast, testing::Values(960, 1280, 1600));

// The level's picture behind the result reaches every edge of the screen, also of one wider than a phone's.
class ResultBackdrop : public GameTest, public testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(ResultBackdrop, ReachesEveryEdge) {
    const auto [width, won] = GetParam();
    setup.settings.width = width;
    setup.settings.height = 720;
    setup.saves = {{"Isnotshown", "true"}};
    ASSERT_TRUE(launch().until("Menu", 20));
    LevelselectionState::Selectedlevel = 1;
    ChecklevelstatusState::Showgroup = won ? ChecklevelstatusState::kWon : ChecklevelstatusState::kLost;
    scene::load("Levelcomplete");
    game().wait(4);
    game().open_display();
    const frame::Picture picture = frame::capture();

    // Where nothing is drawn the camera's clearing colour, ink, shows.
    const auto bare = [&](int x, int y) {
        const std::uint8_t* rgba = &picture.rgba[4 * (y * picture.width + x)];
        return std::abs(rgba[0] - 0x0d) <= 2 && std::abs(rgba[1] - 0x12) <= 2 && std::abs(rgba[2] - 0x17) <= 2;
    };
    int bare_edge = 0, edge = 0;
    for (int y = 0; y < picture.height; ++y, edge += 2) bare_edge += bare(0, y) + bare(picture.width - 1, y);
    for (int x = 0; x < picture.width; ++x, edge += 2) bare_edge += bare(x, 0) + bare(x, picture.height - 1);
    EXPECT_LT(bare_edge, edge / 20);
}

INSTANTIATE_TEST_SUITE_P(FromTabletToPhone, ResultBackdrop,
                         testing::Combine(testing::Values(960, 2100), testing::Bool()), [](const auto& info) {
                             return fmt::format("{}At{}", std::get<1>(info.param) ? "Won" : "Lost",
                                                std::get<0>(info.param));
                         });

}  // namespace
}  // namespace holdover
