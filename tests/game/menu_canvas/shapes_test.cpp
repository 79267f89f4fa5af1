/*
 * Lays the menu out at several widths, at a height of 720, and measures where its buttons, texts
 * and toasts land. A test brings the menu up, sets the width that is its parameter, then opens
 * pages or popups one after another, so each step relies on the one before it. Pages and popups go
 * through one shared check of the rects that the layout has placed. The toast tests compare
 * visible rects instead, one of them over time and across a change of width.
 */
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/widgets.h"
#include "game/services/ad_manager.h"
#include "game/services/popups/coin_offers.h"
#include "game/services/popups/daily_bonus.h"
#include "game/services/popups/exit_dialog.h"
#include "game/services/popups/promotions.h"
#include "game/services/popups/rating.h"
#include "game/services/popups/social.h"
#include "game/services/popups/video_offers.h"
#include "game/services/services_test.h"
#include "game/state/level_data.h"

namespace holdover {
namespace {

// The least height of a button as a share of the screen's: at 720 that is 64.8 pixels.
constexpr float kLeastShareOfHeight = 0.09f;

// Takes the shared stretch on each axis, which is negative for rects that lie apart, and wants
// more than half a pixel on both. Spans of 0 to 100 and 99.7 to 200 share 0.3, so neighbours that
// merely touch or differ by rounding do not count.
bool overlap(Rect a, Rect b) {
    return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x) > 0.5f &&
           std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y) > 0.5f;
}

// By the screen's width, at a height of 720.
class ScreenShapes : public ServicesTest, public testing::WithParamInterface<int> {
protected:
    // Looks at the buttons above the topmost shade, once they have all appeared, and at every text that is set. The
    // boxes of texts are not compared with each other: a row's title and figure share one, aligned to its two ends.
    void expect_usable_buttons(std::string_view page) {
        SCOPED_TRACE(page);
        game().wait(3.5f);
        const Vec2 size = screen::size();
        const auto on_screen = [&](Rect rect) {
            return rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= size.x && rect.y + rect.height <= size.y;
        };
        std::vector<std::pair<std::string, Rect>> buttons;
        ui::for_each_placed([&](Object& widget, const ui::Placement& placed) {
            const Rect rect = placed.bounds();
            // An image that takes taps and spans the whole width is a shade: the buttons gathered
            // until then lie beneath it, so the list starts again. This relies on widgets being
            // visited from back to front. Only the comparison of pairs forgets the covered
            // buttons; their height and place have been checked by then.
            if (widget.get<Image>() && widget.get<Image>()->blocks && rect.width > size.x - 1) buttons.clear();
            if (const Ref<Label> label = widget.get<Label>(); label && !label->text.empty()) {
                // A widget inside a clip may reach past the screen, as a row scrolled out of view
                // does.
                EXPECT_TRUE(on_screen(rect) || placed.clip) << widget.path() << " '" << label->text << "'";
            }
            if (!widget.get<Button>()) return;
            buttons.emplace_back(widget.path(), rect);
            EXPECT_GE(rect.height, kLeastShareOfHeight * size.y) << widget.path();
            EXPECT_TRUE(on_screen(rect) || placed.clip) << widget.path();
        });
        // With an empty list the loop over pairs below would pass without comparing anything.
        EXPECT_FALSE(buttons.empty());
        // Since b stays below a, each pair is compared once and no button with itself.
        for (std::size_t a = 0; a < buttons.size(); ++a)
            for (std::size_t b = 0; b < a; ++b)
                EXPECT_FALSE(overlap(buttons[a].second, buttons[b].second))
                    << buttons[a].first << " and " << buttons[b].first;
    }

    // Checks the screen after every tap, with the button's name as the trace, so the order of the
    // buttons must be a path that can really be tapped through.
    void walk(std::initializer_list<std::string_view> buttons) {
        for (const std::string_view button : buttons) {
            press(button);
            expect_usable_buttons(button);
        }
    }

    // Tests that need further saves append to these; assigning a new list would drop the unlocked
    // level 10.
    void SetUp() override { setup.saves = {{"UnlockedL", "10"}, {"DayKey", "8"}}; }
};

TEST_P(ScreenShapes, EveryPageHasButtonsThatAFingerCanHit) {
    setup.settings.game.featured_game_url = "market://details?id=other";
    launch();
    // The width changes only once the game runs, so the layout has to follow a resize; the short
    // wait gives it frames to do so.
    screen::set_size(GetParam(), 720);
    game().wait(0.2f);
    expect_usable_buttons("consent");
    walk({"ConsentAccept", "ShowSettingspage", "EnableSetnow1", "Closeset", "EnableSetnow2", "Closeset", "SettingsDown",
          "ShowStorepage", "Closepage", "ShowEnergypage", "Watchvideobuttonclicked", "AdClose", "Hidepage"});
    // Level 10 is the one that the saves unlock, and a strength as high as 900 brings up the hint
    // whose ShowRecommendedGun button is tapped below.
    LeveltargetState::xmlDoc = LevelData::parse("<Levels><Level10 Dynamichealth='900'/></Levels>");
    walk({"ShowLevelSelectionPage", "ShowUpgradePage", "AdClose", "ShowRecommendedGun", "ShowAssaultset", "Nextclicked",
          "ShowArmorset", "Nextclicked", "ShowPackset", "Nextclicked", "ShowMeleeset", "ShowNinjastarpage",
          "ShowGranadepage", "ShowMedikitpage"});
}

TEST_P(ScreenShapes, EveryPopupHasButtonsThatAFingerCanHit) {
    setup.saves.push_back({"Isnotshown", "true"});
    reach_menu();
    screen::set_size(GetParam(), 720);
    const auto picture = Asset<Sprite>::named("pictures/theme0");
    AdManager& hub = *AdManager::instance;
    // One picture with one link is filled in by hand and its button switched on, so that the hub
    // is measured with that button in place.
    hub.MgImgList = {picture};
    hub.M_Ad_Configs->MgImgLinkList = {"http://holdover.example/"};
    object("MGBtnClick").set_active(true);
    expect_usable_buttons("hub");

    // The page is measured after the stars are chosen, once for a low rating and once for a high
    // one.
    const auto rate = [&](int stars) {
        hub.ShowRatePopUp();
        RatePage::instance->StarClick(stars);
    };
    // Each row pairs the name that must open with the call that opens it. Plain stands before
    // Landscape, whose row hands the exit dialog a picture that is not taken back afterwards.
    const std::pair<const char*, std::function<void()>> popups[] = {
        {"DailyBonus", [] { DailyBonus_QZ::Instance->Open(); }},
        {"DailyGift", [] { DailyGiftPage::Instance->Open(); }},
        {"OfflineEarnings", [] { OfflineEarningsPage::Instance->Open(2); }},
        {"CoinsAdded", [] { CoinsAddedPopUp::instance->Open(300, AdManager::RewardDescType::Gift); }},
        {"GiftBox", [] { GiftBoxPopUp::instance->Open(); }},
        {"WatchToUnlock", [] { WatchToUnlockPopUp::instance->Open(); }},
        {"RatePage", [&] { rate(2); }},
        {"RatePage", [&] { rate(5); }},
        {"RatePopup", [] { RatePopup::Instance()->Open(); }},
        {"SharePage", [&] { hub.ShowSharePopUp(); }},
        {"UpdateNotice", [] { UpdatePopHandler::Instance->Open(); }},
        {"MenuPromotion", [] { MenuAdPage::instance->Open(); }},
        {"Plain", [&] { game().key(Key::Back); }},
        {"Landscape",
         [&] {
             hub.ExitAdTexture = picture;
             ExitPopUp::instance->SetExitAdTexture();
             game().key(Key::Back);
         }},
    };
    for (const auto& [name, open] : popups) {
        open();
        ASSERT_TRUE(opens(name, 2)) << name;
        expect_usable_buttons(name);
        game().key(Key::Back);
        game().wait(2);
        // A popup left open would shade the next one or swallow its Back key, so the test stops
        // here.
        ASSERT_FALSE(Overlay::is_any_open()) << name;
    }
}

// The word of coins claimed from a popup comes down below the bar, so that the counters it speaks of stay in view.
TEST_P(ScreenShapes, AToastLeavesTheTopBarsButtonsInView) {
    setup.saves.push_back({"Isnotshown", "true"});
    reach_menu();
    screen::set_size(GetParam(), 720);
    AdManager::instance->ShowToast("1000 coins added successfully");
    game().wait(0.5f);
    const auto toast = ui::visible_rect(object("Toast"));
    ASSERT_TRUE(toast);
    for (const char* button : {"ShowEnergypage", "ShowStorepage", "ShowSettingspage"}) {
        const auto rect = ui::visible_rect(object(button));
        ASSERT_TRUE(rect) << button;
        EXPECT_FALSE(overlap(*toast, *rect)) << button;
    }
}

// At a height of 720 these are 4:3, 16:9 and 20:9.
INSTANTIATE_TEST_SUITE_P(FromTabletToPhone, ScreenShapes, testing::Values(960, 1280, 1600));

// The word of the daily gift's coins comes down below its panel, clear of the close button that shows until the panel
// goes 1.5 s later; it stays there while it fades, and the next toast is back below the bar. Beside the panel it keeps
// the size and the gap that it has at 16:9, also where the panel shrinks with a narrower screen.
class GiftToast : public ScreenShapes {};

TEST_P(GiftToast, LeavesTheGiftsCloseButtonInView) {
    setup.saves.push_back({"Isnotshown", "true"});
    reach_menu();
    screen::set_size(GetParam(), 720);
    const auto toast = [&] { return ui::visible_rect(object("Toast")); };
    // This first toast only records the usual place, for the comparison at the end. The wait of 3
    // s lets it go before the gift opens.
    AdManager::instance->ShowToast("Rewarded");
    game().wait(0.5f);
    const auto home = toast();
    ASSERT_TRUE(home);
    game().wait(3);

    DailyGiftPage::Instance->Open();
    game().wait(3);
    game().tap("ClaimBtnClick");
    // The measurements up to the last resize take 0.4 + 0.05 + 0.05 = 0.5 s from the claim, well
    // inside the 1.5 s for which the panel stays.
    game().wait(0.4f);
    const auto claimed = toast();
    const auto close = ui::visible_rect(*object("DailyGift").descendant("Close"));
    ASSERT_TRUE(claimed && close);
    EXPECT_FALSE(overlap(*claimed, *close));
    // In the panel's heights: its own, and its gap below the panel.
    const auto beside_panel = [&] {
        const auto panel = ui::visible_rect(*object("DailyGift").child("Panel"));
        const auto shown = toast();
        EXPECT_TRUE(panel && shown);
        // Here y counts upwards, so the gap runs from the toast's top to the panel's lower edge. A
        // panel at y 200 and 400 high, with a toast at y 140 and 40 high, gives 40 / 400 = 0.1 and
        // (200 - 140 - 40) / 400 = 0.05. If either is missing, the zero also fails the check that
        // the gap is positive.
        return panel && shown ? Vec2(shown->height, panel->y - shown->y - shown->height) / panel->height : Vec2(0);
    };
    const Vec2 here = beside_panel();
    screen::set_size(1280, 720);
    game().wait(0.05f);
    const Vec2 wide = beside_panel();
    // Back to the test's own width, as the fading toast is compared with the place measured there.
    screen::set_size(GetParam(), 720);
    game().wait(0.05f);
    EXPECT_NEAR(here.x, wide.x, 0.002f);
    EXPECT_NEAR(here.y, wide.y, 0.002f);
    EXPECT_GT(here.y, 0) << "below the panel";
    // This is about 2 s after the claim: the panel has gone and the toast is still fading.
    game().wait(1.5f);
    ASSERT_FALSE(object("DailyGift").is_active());
    const auto fading = toast();
    ASSERT_TRUE(fading);
    EXPECT_EQ(fading->y, claimed->y) << "it does not jump as the panel goes";
    game().wait(3);

    AdManager::instance->ShowToast("Rewarded");
    game().wait(0.5f);
    const auto next = toast();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->y, home->y);
}

// The suite has its own widths, the widest being 21:9. At 1280 the comparison with 16:9 is one of
// like with like.
INSTANTIATE_TEST_SUITE_P(FromTabletToPhone, GiftToast, testing::Values(960, 1280, 1680));

}  // namespace
}  // namespace holdover
