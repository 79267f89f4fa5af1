/*
 * Plays the menu's popups through taps and checks the coins paid, the stamps saved and what stays
 * open. A test fills `setup` first, since the launch inside reach_menu starts from it. Tests that
 * span days run each visit as a launch of its own, and the save folder carries coins and stamps
 * from one to the next, so the order of visits matters. Some tests call a popup's instance
 * directly for a state that taps do not give.
 */
#include <fmt/core.h>

#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/menu_canvas/menuscript.h"
#include "game/services/ad_manager.h"
#include "game/services/date_controller.h"
#include "game/services/popups/coin_offers.h"
#include "game/services/popups/daily_bonus.h"
#include "game/services/popups/social.h"
#include "game/services/services_test.h"

namespace holdover {
namespace {

class Popups : public ServicesTest {
protected:
    // DayKey counts the bonuses claimed. At 8 none is left, which keeps the daily bonus out of
    // tests about other popups; the tests of the bonus replace this list.
    Popups() { setup.saves = {{"Isnotshown", "true"}, {"DayKey", "8"}}; }

    // Taps the button twice, and returns what that paid.
    int claim(std::string_view button) {
        const int before = coins();
        press(button);
        // No wait comes between the taps, so a claim that can be paid twice shows up as a doubled
        // difference.
        game().tap(button);
        game().wait(1);
        return coins() - before;
    }
};

TEST_F(Popups, TheDailyGiftAndOfflineEarningsFollowTheCalendar) {
    setup.settings.network = device::NetworkMode::Off;
    setenv("TZ", "EST5", 1);
    // A pay of 0, the default for a visit with just a date, means that no popup may open.
    struct Visit {
        const char* date;
        std::string popup;
        int pay;
    };
    // Offline earnings pay 200 for a whole hour, up to 1000: 12:00 to 13:54 is one hour and pays
    // 200, 13:54 to 16:55 is three and pays 600, and the 29 hours up to 22:01 the next day stop at
    // 1000.
    const Visit visits[] = {
        {"2027-01-01T12:00:00"},
        {"2027-01-01T12:59:00"},
        {"2027-01-01T13:54:00", "OfflineEarnings", 200},
        {"2027-01-01T16:55:00", "OfflineEarnings", 600},
        {"2027-01-02T22:00:00", "DailyGift", 1000},
        {"2027-01-02T22:01:00", "OfflineEarnings", 1000},
        {"2026-12-01T12:00:00"},
        {"2027-01-03T21:59:00", "OfflineEarnings", 1000},
        {"2027-01-03T22:00:10", "DailyGift", 1000},
    };
    // When both are due, at 22:00, the gift goes first. It returns 24 hours after it opened, so
    // 21:59 is too early. The December visit turns the clock back and must not move the gift's
    // stamp: with one from December, the gift would be due at 21:59.
    for (const Visit& visit : visits)
        launch_on(visit.date, [&] {
            reach_menu();
            game().wait(1.5f);
            ASSERT_EQ(Overlay::is_any_open(), visit.pay > 0);
            if (visit.pay == 0) return;
            EXPECT_TRUE(is_open(visit.popup));
            const char* doubled = visit.popup == "DailyGift" ? "ClaimVideoBtnClick" : "Claim_DoubleClick";
            EXPECT_TRUE(object(doubled).get<Button>()->interactable) << "both claims stay on offer without a network";
            EXPECT_EQ(claim("ClaimBtnClick"), visit.pay);
            EXPECT_TRUE(game().shows(fmt::format("{} coins added successfully", visit.pay)));
            // At the 22:00 visit the earnings are due too, and must not follow the gift as it
            // closes.
            game().wait(2);
            EXPECT_FALSE(Overlay::is_any_open());
        });
}

// Only the first start and the opening of its popup write a stamp: one that is missing counts as now for good.
TEST_F(Popups, AMissingGiftStampIsNeverWrittenByLooking) {
    setup.settings.network = device::NetworkMode::Off;
    setenv("TZ", "UTC", 1);
    // 2027-01-31 12:00:03 as ticks, less 2^63.
    setup.saves.push_back({"OfflineEarningsLastTime", "-8584002100824775808"});
    // The stamp above makes this no first start. The second launch is 30 hours after the first, so
    // a gift stamp written by the first would make the gift due here.
    for (const char* date : {"2027-01-31T12:30:00", "2027-02-01T18:30:00"})
        launch_on(date, [&] {
            reach_menu();
            game().wait(1.5f);
            EXPECT_FALSE(save::has("DailyGiftLastTime"));
            EXPECT_FALSE(is_open("DailyGift"));
            // Index 6 is the last digit of the month: the earnings are due in February, not half
            // an hour after the stamp.
            EXPECT_EQ(is_open("OfflineEarnings"), date[6] == '2');
        });
}

TEST_F(Popups, AVideoDoublesTheDailyGift) {
    // The unreadable "-" counts as now and keeps the offline earnings shut, while the gift's stamp
    // lies some 428 days back, so the gift is due.
    setup.saves.insert(setup.saves.end(),
                       {{"OfflineEarningsLastTime", "-"}, {"DailyGiftLastTime", "639000000000000000"}});
    reach_menu();
    AdManager::instance->RewardToWatchAnotherVideo = 25;
    watch("ClaimVideoBtnClick", 3);
    EXPECT_EQ(coins(), 100);
    watch("ClaimVideoBtnClick");
    // A plain claim after the video must add nothing: 100 at the start and twice 1000 make 2100.
    // The 25 appears in the toast but is not paid.
    game().tap("ClaimBtnClick");
    EXPECT_EQ(coins(), 2100);
    EXPECT_TRUE(game().shows("2025 coins added successfully")) << "the toast adds the hub's reward for another video";
    EXPECT_EQ(object("DailyGift").descendant("Amount")->child("Text")->get<Label>()->text, "1000")
        << "the offer keeps showing what was on offer";
}

TEST_F(Popups, TheCoinsAddedPanelDropsInAndKeepsItsReasonForAWelcomeGift) {
    setup.settings.network = device::NetworkMode::Off;
    reach_menu();
    const Object& panel = *object("CoinsAdded").child("Panel");
    CoinsAddedPopUp::instance->Open(300, AdManager::RewardDescType::Rating);
    EXPECT_EQ(panel.local_position(), Vec3(0, 1000, 0));
    game().wait(1);
    EXPECT_NEAR(panel.local_position().y, -20, 0.01f);
    CoinsAddedPopUp::instance->Close();
    // A welcome gift sets the amount but no reason, so the text from the rating stays.
    CoinsAddedPopUp::instance->Open(50, AdManager::RewardDescType::WelcomeGift);
    game().wait(1);
    EXPECT_TRUE(game().shows("Thank you for Rating!"));
    EXPECT_TRUE(game().shows("50"));
    const int before = coins();
    CoinsAddedPopUp::instance->ClaimBtnClick();
    EXPECT_EQ(coins(), before + 50);
    EXPECT_FALSE(is_open("CoinsAdded")) << "a plain claim closes at once";
}

TEST_F(Popups, StoredTimesThatCannotBeReadCountAsNow) {
    setenv("TZ", "UTC", 1);
    setup.saves = {{"Isnotshown", "true"}, {"DayKey", "-3"}};
    for (const char* key : {"OfflineEarningsLastTime", "DailyGiftLastTime", "DailyCoins"})
        setup.saves.push_back({key, "12 o'clock"});
    reach_menu();
    EXPECT_FALSE(game().until(Overlay::is_any_open, 6));
    EXPECT_EQ(save::get_string("DailyCoins"), "01/31/2027 12:00:03");
    // Ticks less 2^63: the whole seconds since the year 1 of 2027-01-31 12:00:03.
    const auto ticks = static_cast<std::uint64_t>(std::stoll(save::get_string("DailyGiftLastTime"))) ^ (1ULL << 63);
    EXPECT_EQ(ticks / 10'000'000, 63'936'993'603u);
}

// The stamps keep the instant to the tick, so a launch a moment before a whole hour is not taken for the hour.
TEST_F(Popups, AGiftStampKeepsTheFractionOfItsSecond) {
    setenv("TZ", "UTC", 1);
    setup.now = *wall_clock::parse("2027-01-31T12:00:00") + 0.75;
    launch().wait(0.5f);
    // The launch starts at 0.75 of a second and runs for half a second. A stamp cut to the whole
    // second would give 1.25 here, not about 0.5.
    const double seconds = DateController::Instance->GetTimeSpanDifference_OfflineEarnings().count() * 3600;
    EXPECT_GE(seconds, 0.4);
    EXPECT_LT(seconds, 0.55);
}

TEST_F(Popups, TheBonusPaysOnEightDaysAndThenNeverAgain) {
    setup.settings.network = device::NetworkMode::Off;
    setup.saves = {{"Isnotshown", "true"}};
    const auto visit = [&](int day, int minute, int claims_before, bool pays) {
        launch_on(fmt::format("2027-02-{:02}T12:{:02}:00", day, minute), [&] {
            reach_menu();
            game().wait(1);
            // The gift or the offline earnings may be up first on a later day, and the bonus needs
            // them gone.
            if (Overlay::is_any_open()) game().key(Key::Back);
            ASSERT_EQ(opens("DailyBonus", 5), pays);
            if (pays) {
                Object& today = object(fmt::format("Day{}", claims_before + 1));
                EXPECT_TRUE(today.child("Today")->is_active());
                game().wait(1);
                // A whole tile is 136 by 216; if the list were not scrolled to today's, clipping
                // would change the ratio.
                const auto shown = ui::visible_rect(today);
                ASSERT_TRUE(shown);
                EXPECT_NEAR(shown->width / shown->height, 136.0f / 216.0f, 0.01f) << "today's tile is cut off";
                EXPECT_EQ(claim("ClaimBonus"), 500);
                EXPECT_TRUE(game().shows("+500"));
                EXPECT_FALSE(is_open("DailyBonus"));
            }
            EXPECT_EQ(save::get_int("DayKey"), claims_before + pays);
        });
    };
    visit(1, 1, 0, true);
    visit(2, 0, 1, false);
    // The visit above, at 12:00 on the 2nd, was a minute short of 24 hours after the first claim.
    // These come a day and a minute apart: with 2 claims made, it is the 3rd at 12:03. The eighth
    // waits until the 20th, as a gap must not reset the count.
    for (int claims = 1; claims < 8; ++claims) visit(claims == 7 ? 20 : claims + 1, claims + 1, claims, true);
    visit(28, 0, 8, false);
}

TEST_F(Popups, AClaimWithNothingDueStillClosesTheBonusAndPaysNothing) {
    setup.settings.network = device::NetworkMode::Off;
    setenv("TZ", "UTC", 1);
    setup.saves = {{"Isnotshown", "true"}, {"DayKey", "3"}, {"DailyCoins", "01/31/2027 06:00:00 AM"}};
    reach_menu();
    EXPECT_FALSE(opens("DailyBonus", 5));
    // Nothing is due six hours after the last claim, so the popup has to be opened by hand.
    DailyBonus_QZ::Instance->Open();
    EXPECT_EQ(claim("ClaimBonus"), 0);
    EXPECT_FALSE(is_open("DailyBonus"));
    EXPECT_TRUE(is_open("BonusClaimed"));
    game().wait(1);
    EXPECT_NEAR(object("BonusClaimed").local_position().y, 36, 0.01f)
        << "the second tap leaves it to rise to its place";
    EXPECT_EQ(save::get_int("DayKey"), 3);
    EXPECT_EQ(save::get_string("DailyCoins"), "01/31/2027 06:00:00 AM");
}

TEST_F(Popups, TheBonusWaitsForTheSettingsToClose) {
    setup.saves = {{"Isnotshown", "true"}};
    reach_menu();
    press("ShowSettingspage");
    EXPECT_FALSE(opens("DailyBonus", 6));
    press("SettingsDown");
    EXPECT_TRUE(opens("DailyBonus", 1));
}

// Back from the lessons, or from a level, the canvas menu opens on a level's briefing, and the bonus keeps off it.
TEST_F(Popups, TheBonusWaitsForTheLevelsBriefingToClose) {
    Menuscript::Isseen = true;
    setup.saves = {{"Isnotshown", "true"}};
    reach_menu();
    ASSERT_TRUE(game().until([&] { return is_open("Briefing"); }, 1));
    EXPECT_FALSE(opens("DailyBonus", 6)) << "it opened over the briefing";
    press("ClickedOnUnlockedLevel1");
    EXPECT_FALSE(opens("DailyBonus", 2)) << "it opened over the briefing of a level chosen again";
    press("CloseLevelSelpopup");
    EXPECT_TRUE(opens("DailyBonus", 1));
}

TEST_F(Popups, TheRatePageLightsTheLastRatingAndAsksOnlyUntilItIsAnswered) {
    reach_menu();
    show_result(2, true);
    EXPECT_FALSE(opens("RatePage", 5)) << "not under the interstitial";
    game().tap("AdClose");
    press("StarClick5");
    // The lower rating comes second, so stars 3 to 5 must go out again.
    press("StarClick2");
    for (int star = 1; star <= 5; ++star)
        EXPECT_EQ(object(fmt::format("StarClick{}", star)).child("Lit")->is_active(), star <= 2);
    EXPECT_TRUE(is_open("ThankYouClick") && !is_open("RateClick"));
    press("Close");

    show_result(25, true);
    press("AdClose");
    press("Close");
    EXPECT_TRUE(is_open("RatePopup"));
    game().wait(6);
    press("Close");
    game().wait(1);
    EXPECT_FALSE(Overlay::is_any_open());

    Menuscript::Isseen = false;
    scene::load("Menu");
    game().wait(1);
    for (const char* button : {"RateClicked", "StarClick4", "RateClick"}) press(button);
    EXPECT_EQ(game().links(), std::vector<std::string>{"market://details?id=org.holdover.game"});
    EXPECT_FALSE(object("RateClicked").get<Button>()->interactable);

    show_result(5, true);
    press("AdClose");
    EXPECT_FALSE(opens("RatePage", 5));
}

TEST_F(Popups, EachNetworkIsFollowedAndPaidOnce) {
    setup.saves.push_back({"TwitterUsed", "true"});
    // Without an address the YouTube button opens no link, yet it goes away like the others.
    setup.settings.game.youtube_url = "";
    reach_menu();
    for (const char* button : {"FacebookBtnClick", "YoutubeBtnClick", "InstagramBtnClick"}) press(button);
    EXPECT_EQ(game().links(), (std::vector{options.facebook_url, options.instagram_url}));
    for (const ObjectRef& button : object("Social").children()) EXPECT_FALSE(button->is_active());
    show_result(3, false);
    press("AdClose");
    game().wait(2);
    EXPECT_EQ(coins(), 400) << "the reward outlives the menu";
}

TEST_F(Popups, TheFollowButtonTakesTurnsThroughTheNetworksNotYetFollowed) {
    setup.saves.insert(setup.saves.end(), {{"FacebookUsed", "true"}, {"TwitterUsed", "true"}});
    reach_menu();
    const auto shown = [&] {
        std::string names;
        for (const ObjectRef& button : object("Social").children())
            if (button->is_active()) names += button->name;
        return names;
    };
    EXPECT_EQ(shown(), "YoutubeBtnClick");
    // The number saved is one past the place of the network shown, in the order Facebook, YouTube,
    // Twitter, Instagram: YouTube is at 1, so 2 is saved.
    EXPECT_EQ(save::get_int("ScocialBtnType"), 2);
    SocialBtnsController::instance->GetBtnDisplay();
    EXPECT_EQ(shown(), "InstagramBtnClick");
    EXPECT_EQ(save::get_int("ScocialBtnType"), 4) << "not wrapped after the last network";

    // Showing the hidden panel looks twice: once as it wakes, and once more after.
    AdManager::instance->HideSocialBtns();
    // From 4 the first look wraps, skips Facebook and takes YouTube, saving 2; the second skips
    // Twitter and takes Instagram, saving 4. A single look would leave YouTube showing.
    AdManager::instance->ShowSocialBtns();
    EXPECT_EQ(shown(), "InstagramBtnClick");
    EXPECT_EQ(save::get_int("ScocialBtnType"), 4);
    // A value other than "true" counts as followed too. With no network left, the saved number
    // stays as it was.
    for (const char* network : {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"})
        save::set_string(network, "yes");
    SocialBtnsController::instance->GetBtnDisplay();
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(save::get_int("ScocialBtnType"), 4);
}

TEST_F(Popups, EffectsStartAfreshAtEachEnable) {
    open_xml(R"(<object name="Page"><Canvas/>
        <object name="Slide"><MoveTweenAnim _moveMode="Left"/></object>
        <object name="Fade"><Image/><FadeEffectHandler fadeAmount="1" fadeTime="1" fadeDelay="0.5"/></object>
        <object name="Pulse"><LoopScaleTweenAnim _xx="2" _time="1" _delay="0.5"/></object>
        <object name="Once"><ScaleTweenAnim IsAnimOncePerSceneActive="true" AnimTime="0.1"/></object>
        <object name="Each"><ScaleTweenAnim AnimTime="0.1"/></object>
        <object name="Spin"><Rotateobject speed="10" direction="anticlockwise"/></object>
      </object>)")
        .wait(0.2f);
    object("Page").set_active(false);
    object("Page").set_active(true);
    EXPECT_EQ(object("Slide").local_position().x, -1000);
    EXPECT_EQ(object("Once").local_scale().x, 1);
    EXPECT_EQ(object("Each").local_scale().x, 0) << "without the once flag, every enable pops";
    game().wait(1);
    EXPECT_EQ(object("Slide").local_position().x, 0);
    // Half of the second went on the delay, so fade and pulse are halfway. Had they run on from
    // the first enable, they would be 0.2 further.
    EXPECT_NEAR(object("Fade").get<Image>()->color.a, 0.5f, 0.05f);
    EXPECT_NEAR(object("Pulse").local_scale().x, 1.5f, 0.05f);
    // The spin keeps its angle through the disable: 1.2 seconds at 10 degrees make 12, and 360
    // less 12 is 348.
    EXPECT_NEAR(object("Spin").local_euler().z, 348, 0.5f);
    EXPECT_EQ(object("Each").local_scale().x, 1);
}

}  // namespace
}  // namespace holdover
