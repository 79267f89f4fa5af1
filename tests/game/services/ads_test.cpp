/*
 * Plays the game through launches, menus and result screens and checks when advertisements,
 * consent, toasts and the exit dialog appear, what they pay and what they do to game time. Most
 * tests prepare the saves, network or served flags first, because a launch reads them, then reach
 * the menu and compare saved values, open objects, links or log files. AD_Wrapper,
 * AdNetworkController and AdManager are reached through their instances once a launch has made
 * them. Waits are chosen just short of or just past the moment under test, so a change of timing
 * in the game shows up here.
 */
#include <fmt/core.h>

#include <set>
#include <sstream>

#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/services/ad_manager.h"
#include "game/services/ad_wrapper.h"
#include "game/services/ads/ad_network_controller.h"
#include "game/services/ads/remote_config.h"
#include "game/services/services_test.h"
#include "game/state/campaign.h"
#include "platform/wall_clock.h"

namespace holdover {
namespace {

using Ads = ServicesTest;
using ad_network::Anchor;

// The first launch starts without a saved answer, so the form is up and the network must stay
// uninitialised until it is answered. The back key may not get past it either: the exit dialog's
// No button must not be there to tap. Declining still initialises the ads, so the answer decides
// how they run and not whether they do.
TEST_F(Ads, ConsentIsAskedOnceAndNothingLoadsBeforeIt) {
    launch_on("2027-01-31T12:00:00", [&] {
        ASSERT_TRUE(launch().until("Menu", 4));
        game().wait(5);
        game().key(Key::Back);
        EXPECT_FALSE(game().can_tap("NoClick"));
        EXPECT_FALSE(AD_Wrapper::instance->adsInitialized);
        game().tap("ConsentDecline");
        game().wait(1.2f);
        EXPECT_TRUE(AD_Wrapper::instance->adsInitialized);
        EXPECT_EQ(save::get_string("ConsentAnswer"), "declined");
    });
    // These launches read what the one before saved, so their order matters: the session counter
    // must equal 2, then 3. With the answer on record the form stays away and the app-open ad
    // comes instead.
    for (const int launches : {2, 3})
        launch_on("2027-01-31T12:30:00", [&] {
            launch();
            EXPECT_FALSE(opens("ConsentForm", 1));
            ASSERT_TRUE(opens("FullScreenAd", 1.2f));
            EXPECT_TRUE(game().until("Menu", 7)) << "the app-open ad closes itself";
            EXPECT_EQ(save::get_int("SessionCount"), launches);
        });

    // Three launches must leave one event line and seven reminders, not three sets of them. The
    // expected date is 31 January 12:30 plus a day, written month first, so the reminders on file
    // date from a launch at 12:30 and not from the first one at 12:00.
    const std::string events = folder.read("data/analytics.jsonl"), reminders = folder.read("data/notifications.jsonl");
    EXPECT_EQ(std::ranges::count(events, '\n'), 1);
    EXPECT_NE(events.find("App_First_Install"), events.npos);
    EXPECT_EQ(std::ranges::count(reminders, '\n'), 7);
    EXPECT_NE(reminders.find("02/01/2027 12:30:00"), reminders.npos);
}

// A longer list than the fortnight of delays is cut at the fortnight.
TEST_F(Ads, RemindersRunADayApartForAFortnightAtMost) {
    // Builds "Reminder 1;Reminder 2;" and so on up to 20, six more than may be scheduled. The
    // separator goes before each text but the first, so there is no empty entry at either end.
    std::string texts;
    for (int k = 1; k <= 20; ++k) texts += fmt::format("{}Reminder {}", k == 1 ? "" : ";", k);
    open_xml(
        fmt::format(R"(<object name="Reminders"><NotificationHandler Allnotificaiontexts="{}"/></object>)", texts));

    std::istringstream lines(folder.read("data/notifications.jsonl"));
    std::set<std::string> ids;
    int k = 0;
    for (std::string line; std::getline(lines, line); ++k) {
        // The first line, k = 0, is due on 1 February at 12:00 and the last, k = 13, on 14
        // February at the same hour.
        const std::string due = wall_clock::to_text(*wall_clock::parse("2027-01-31T12:00:00") + 86400.0 * (k + 1));
        EXPECT_NE(line.find(fmt::format(R"("due":"{}")", due)), line.npos) << line;
        // The message is expected with a space before its text, although the list above has none
        // there.
        EXPECT_NE(line.find(fmt::format(R"("message":" Reminder {}")", k + 1)), line.npos) << line;
        // The identifier is the line's first field, up to the first comma. The set drops
        // duplicates, so its size equals the number of lines only if they all differ.
        ids.insert(line.substr(0, line.find(',')));
    }
    EXPECT_EQ(k, 14);
    EXPECT_EQ(ids.size(), 14u) << "each has an identifier of its own";
}

// The exit dialog holds game time, and with it the wait for the boot scene, but not the bar's frames.
TEST_F(Ads, TheStartUpBarCreepsATenthOfAPercentEachFrameToItsMarkAndStaysThere) {
    // At a tenth of a percent a frame, 3% is 30 frames, which is what half a second gives here.
    // The tolerance on the fill is a frame and a half.
    setup.settings.network = device::NetworkMode::Off;
    launch().wait(0.5f);
    const Label& label = *object("StartupPanel").descendant("Status")->get<Label>();
    const Image& bar = *object("StartupPanel").descendant("Fill")->get<Image>();
    EXPECT_EQ(label.text, "Loading 3%");
    EXPECT_NEAR(bar.fill(), 0.03f, 0.0015f);

    game().key(Key::Back);
    // The mark lies between 30% and 70%. Even the highest needs 700 frames, under 12 seconds at 60
    // a second, so the bar has reached it by now and a further second must not move it.
    game().wait(12);
    const std::string stopped = label.text;
    // The number is read from the space onwards: stoi skips the space and stops at the percent
    // sign.
    const int percent = std::stoi(stopped.substr(stopped.find(' ')));
    EXPECT_TRUE(percent >= 30 && percent <= 70) << stopped;
    EXPECT_EQ(stopped, fmt::format("Loading {}%", static_cast<int>(bar.fill() * 100))) << "truncated, not rounded";
    game().wait(1);
    EXPECT_EQ(label.text, stopped);
    EXPECT_EQ(scene::name(), "Startup");
    // Closing the dialog lets game time run again, and the boot wait goes on from where it was
    // held.
    game().tap("NoClick");
    EXPECT_TRUE(game().until("Menu", 3.2f));
}

// Whatever a launch has done to the record, its reset leaves only the popup designs, the gift amounts and the
// priorities as the scene gave them.
TEST_F(Ads, TheConfigurationsResetKeepsOnlyTheScenesDesignsAmountsAndPriorities) {
    // The three attributes given here are the ones the reset must keep. The spaces after the
    // semicolons are deliberate too, as the lists must still read as plain numbers.
    open_xml(R"(<object name="Services">
                  <Ad_Configs SharePopDesign="1" GiftBoxCoinsList="150; 250" AdPriorityList="0; 0; 0"/>
                </object>)");
    Ad_Configs& config = *object("Services").get<Ad_Configs>();
    EXPECT_EQ(config.LiveVersion, "-1");
    // Every field changed from here on gets a value different from its default, so a field that
    // the reset forgets fails its check below.
    config.RatingPopInLevels = {9};
    config.SharingPopInLevels = config.GiftPopInLevels = config.WatchToUnlockPopList_LC = {3};
    config.RotationAdsList = {0};
    config.AdDelay = 90;
    config.IsAdsOn = 0;
    config.LiveVersion = config.MenuAdUrl = "2.0";
    config.MgImgLinkList = {"http://example.org/game.png"};
    for (Ad_ButtonAction& entry : config.M_Ad_ButtonAction) entry.IsActive = true;
    // Emptying the entries also wipes their page numbers, so the later check that entry k belongs
    // to page k shows that the reset builds them again.
    config.M_Ad_BannerAtPage.fill({});

    config.InitValues();
    EXPECT_EQ(config.RatingPopInLevels, (std::vector{2, 5}));
    EXPECT_EQ(config.SharingPopInLevels, std::vector{500});
    EXPECT_TRUE(config.GiftPopInLevels.empty() && config.WatchToUnlockPopList_LC.empty());
    EXPECT_EQ(config.RotationAdsList, (std::vector{1, 2}));
    EXPECT_EQ(config.AdDelay, 20);
    // Minus the delay of 20 seconds: at time zero a whole delay has already gone by, so the first
    // advertisement need not wait.
    EXPECT_EQ(config.LastAdShownTime, -20);
    EXPECT_EQ(config.IsAdsOn, 1);
    EXPECT_EQ(config.LiveVersion, "-1");
    EXPECT_TRUE(config.MenuAdUrl.empty() && config.MgImgLinkList.empty());
    for (int k = 0; k < 9; ++k) EXPECT_EQ(config.M_Ad_ButtonAction[k].IsActive, k == 4 || k == 5) << "action " << k;
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(config.M_Ad_BannerAtPage[k].IsActive, k == 6) << "page " << k;
        EXPECT_EQ(static_cast<int>(config.M_Ad_BannerAtPage[k].CurrentPage), k);
    }
    EXPECT_EQ(config.SharePopDesign, 1);
    EXPECT_EQ(config.GiftBoxCoinsList, (std::vector{150, 250}));
    EXPECT_EQ(config.AdPriorityList, (std::vector{0, 0, 0}));
}

// Consent is already saved, so no form can stand in for an advertisement. The balance is read once
// the result screen is up and compared after the reward button was pressed: with no video to
// watch, the offer must neither pay nor leave an overlay open.
TEST_F(Ads, WithoutANetworkThereIsNoAdAndNoWait) {
    setup.settings.network = device::NetworkMode::Off;
    setup.saves = {{"GDPRConsent", "1"}};
    ASSERT_TRUE(launch().until("Menu", 3.5f));
    show_result(2, true);
    const int balance = coins();
    game().wait(4);
    press("DoubleReward");
    game().wait(6);
    EXPECT_FALSE(Overlay::is_any_open());
    EXPECT_EQ(coins(), balance);
}

TEST_F(Ads, TheHubHearsOfEachSceneThatOpensTheSameOneAgainToo) {
    setup.settings.network = device::NetworkMode::Off;
    ASSERT_TRUE(launch().until("Menu", 3.5f));
    EXPECT_FALSE(is_open("StartupPanel"));
    EXPECT_FALSE(is_open("StartupInput")) << "the menu's own input serves";
    // Loading the scene that is already open must count as another opening.
    scene::load("Menu");
    game().wait(0.2f);

    const std::string log = folder.read("data/holdover.log");
    int heard = 0;
    // The search goes on one character past the last find, so each occurrence is counted once.
    for (auto at = log.find("OnSceneLoaded"); at != log.npos; at = log.find("OnSceneLoaded", at + 1)) ++heard;
    EXPECT_EQ(heard, 4) << "the start-up scene, the boot scene and the menu twice";
}

TEST_F(Ads, AVideoPaysOnlyIfItIsWatchedToTheEnd) {
    setup.saves = {{"GameLifes", "3"}};
    reach_menu();
    // Takes an offer twice: 4.6 seconds of the video must leave the saved value alone, and 12
    // seconds must add the gain. One reading of the value serves both checks, because the first
    // attempt may not change it.
    const auto expect_gain = [&](const char* button, const char* key, int gain) {
        const int before = save::get_int(key);
        watch(button, 4.6f);
        game().wait(1);
        EXPECT_EQ(save::get_int(key), before) << button;
        watch(button, 12);
        EXPECT_EQ(save::get_int(key), before + gain) << button;
    };
    game().wait(1);
    press("ShowEnergypage");
    expect_gain("Watchvideobuttonclicked", "GameLifes", 1);

    show_result(1, true);
    press("AdClose");
    game().wait(4);
    // The gain comes from the level's own entry, so a change to the reward table needs no change
    // here.
    expect_gain("DoubleReward", "Earnedcash", campaign::level_info(1).reward);
    game().wait(1);
    EXPECT_FALSE(game().shows("Coins Added")) << "the screen's own offer pays without a toast";
    expect_gain("Watchvideobutton", "Earnedcash", 1000);

    show_result(2, false);
    press("AdClose");
    game().wait(4);
    expect_gain("Skip_N", "UnlockedL", 1);
}

TEST_F(Ads, AFullScreenAdHoldsTheGameWhateverTheGameDoesUnderIt) {
    reach_menu();
    // A quarter is neither paused nor normal speed, so finding it again after the ad proves that
    // the old scale was put back and not just set to 1.
    game_time::set_scale(0.25f);
    AD_Wrapper::instance->ShowInterstitial();
    // The ad's own sound is muted, so whatever is heard from here on comes from the game.
    object("FullScreenAd").get<AudioSource>()->mute = true;
    game().wait(0.1f);
    EXPECT_EQ(game().listen(0.5f), 0) << "the menu's music is held";
    EXPECT_EQ(game_time::scale(), 0);
    game().tap("AdClick");
    EXPECT_EQ(game().links().size(), 1u);
    game().key(Key::Back);
    EXPECT_FALSE(Overlay::is_any_open()) << "the press must not go on to the exit dialog";
    EXPECT_EQ(game_time::scale(), 0.25f);
    EXPECT_GT(game().listen(1), 0);

    // The ad now opens over a paused game, and the result screen asks for normal speed underneath
    // it. The hold must win while the ad is open, and on closing the newer request must win over
    // the 0 found at the opening.
    game_time::set_scale(0);
    AD_Wrapper::instance->ShowInterstitial();
    show_result(1, true);
    EXPECT_EQ(game_time::scale(), 0);
    game().tap("AdClose");
    EXPECT_EQ(game_time::scale(), 1) << "as the result screen asked";
}

TEST_F(Ads, TheLoadingBarsKeepToGameTime) {
    setup.saves = {{"GDPRConsent", "1"}};
    launch().wait(0.5f);
    // The pause is undone within a tenth of a second, and the bar then fills and brings the
    // app-open ad.
    game_time::set_scale(0);
    game().wait(0.1f);
    EXPECT_EQ(game_time::scale(), 1) << "the app-open bar undoes a pause";
    ASSERT_TRUE(opens("FullScreenAd", 3));
    game().tap("AdClose");
    ASSERT_TRUE(game().until("Menu", 5));

    // This loading bar, unlike the app-open one, leaves a pause alone. Four seconds at scale 0
    // must not finish it, though three at normal speed are enough.
    game_time::set_scale(0);
    AD_Wrapper::instance->ShowFakeLoading(true);
    game().wait(4);
    EXPECT_TRUE(is_open("RectangleAd")) << "the bar stands still while the game is paused";
    game_time::set_scale(1);
    EXPECT_TRUE(opens("FullScreenAd", 3)) << "the interstitial asked for when the bar is full";
    game().wait(0.1f);
    EXPECT_FALSE(is_open("FakeLoading"));
    EXPECT_FALSE(is_open("RectangleAd"));
}

// Straight to the controller, past the facade's rules.
TEST_F(Ads, ASpentAdIsReplacedButAnAppOpenAdOnlyWhenAskedAndNeverAfterFourHours) {
    setup.saves = {{"GDPRConsent", "1"}};
    launch();
    ASSERT_TRUE(opens("FullScreenAd", 3));
    game().tap("AdClose");
    ASSERT_TRUE(game().until("Menu", 5));
    AdNetworkController& ads = *AdNetworkController::instance;
    EXPECT_FALSE(ads.IsAppOpenAdAvailable()) << "the launch's app-open ad is spent and not reloaded";

    // The first round spends the interstitial already loaded, and the second can only succeed with
    // its replacement.
    for (int shown = 0; shown < 2; ++shown) {
        ads.ShowInterstitial();
        ASSERT_TRUE(opens("FullScreenAd", 0.1f)) << "the next interstitial loaded when the last one closed";
        game().tap("AdClose");
        game().wait(0.1f);
    }
    ads.ShowRewardedInterstitial([] {});
    EXPECT_TRUE(opens("FullScreenAd", 0.1f));
    game().tap("AdClose");
    game().wait(0.1f);
    EXPECT_TRUE(ads.IsRewardedInterstitialAdAvailable()) << "the next one loads right after a show";

    // The counter belongs to the close callback. The second ShowAppOpen has no ad to show, so the
    // count must stay at 1 after both calls.
    int closed = 0;
    ads.RequestAndLoadAppOpen([&] { ++closed; });
    game().wait(0.1f);
    ASSERT_TRUE(ads.IsAppOpenAdAvailable());
    ads.ShowAppOpen();
    ASSERT_TRUE(opens("FullScreenAd", 0.1f));
    game().tap("AdClose");
    game().wait(0.1f);
    ads.ShowAppOpen();
    EXPECT_FALSE(opens("FullScreenAd", 0.5f));
    EXPECT_EQ(closed, 1);

    // A fresh ad is loaded first, so that its age is the one reason left for refusing it.
    ads.RequestAndLoadAppOpen({});
    game().wait(0.1f);
    ASSERT_TRUE(ads.IsAppOpenAdAvailable());
    // The captured time is worked out once, so the clock stands still four hours from now. The ad
    // was loaded before that moment and is therefore at least four hours old.
    wall_clock::set_source([later = wall_clock::now() + 4 * 60 * 60] { return later; });
    EXPECT_FALSE(ads.IsAppOpenAdAvailable());
    ads.ShowAppOpen();
    EXPECT_FALSE(opens("FullScreenAd", 0.5f));
}

TEST_F(Ads, EachRemoteFlagStopsItsFormatAlone) {
    // Declared ahead of the table because its functions capture the pointer by reference. Each
    // launch below sets it again, so they must not be called before reach_menu has run.
    AD_Wrapper* ads = nullptr;
    struct Format {
        std::string flag, view;
        std::function<void()> show;
    };
    const Format formats[] = {
        {"AppOpenAd", "FullScreenAd", [&] { ads->ShowAppOpen(); }},
        {"InterstitialAd", "FullScreenAd", [&] { ads->ShowInterstitial(); }},
        {"RewardedAd", "FullScreenAd", [&] { ads->ShowRewarded([] {}); }},
        {"RewardedInterstitialAd", "FullScreenAd", [&] { ads->ShowRewardedInterstitial([] {}); }},
        {"BannerAd", "BannerAd", [&] { ads->ShowBanner(Anchor::Top, ad_network::kBanner); }},
        {"MrecAd", "RectangleAd", [&] { ads->ShowFakeLoading(false); }},
    };
    // One launch for each flag, and in each launch every format is tried: six times six checks, of
    // which the six on the diagonal expect nothing to open.
    for (const Format& off : formats)
        launch_on("2027-01-31T12:00:00", [&] {
            HttpServer server;
            server.serve("/flags", {"{\"" + off.flag + "\": false}"});
            setup.settings.game.remote_flags_url = server.url("/flags");
            // A data folder of its own keeps the saves of one launch out of the next.
            setup.settings.data_dir = folder / off.flag;
            reach_menu();
            ads = AD_Wrapper::instance.get();
            for (const Format& format : formats) {
                format.show();
                // Both loops walk the same array by reference, so comparing addresses tells
                // whether this is the format switched off.
                EXPECT_EQ(opens(format.view, 0.2f), &format != &off) << format.flag << " with " << off.flag << " off";
                // Four formats share the same full-screen view, so one left open would pass for
                // the next.
                if (is_open("FullScreenAd")) game().tap("AdClose");
            }
            game().wait(5.2f);
            EXPECT_FALSE(is_open("RectangleAd")) << "it goes with its loading screen";
        });
}

// The rectangle's key is spelt "MrecAd": one spelt like the field is someone else's and changes nothing.
TEST_F(Ads, OnlyTheFlagsKeysChangeItsSwitchesAndAnythingButABooleanIsOff) {
    HttpServer server;
    server.serve("/flags", {R"({"InterstitialAd": false, "MRECAd": false, "BannerAd": "yes"})"});
    setup.settings.game.remote_flags_url = server.url("/flags");
    reach_menu();
    const RemoteConfigHandler& flags = *RemoteConfigHandler::Instance;
    // Until the answer has been read the switches hold the scene's values, so the checks below
    // mean something only after it.
    ASSERT_TRUE(flags.isInitialized);
    EXPECT_FALSE(flags.InterstitialAd);
    EXPECT_FALSE(flags.BannerAd);
    EXPECT_TRUE(flags.MRECAd && flags.RewardedAd && flags.RewardedInterstitialAd && flags.AppOpenAd)
        << "absent keys keep the scene's values";
}

// By default no address is set and nobody is asked: the log says so without an error, which it keeps for a fetch
// that fails. Either way the switches keep the scene's values.
TEST_F(Ads, FlagsWithoutAnAddressAreNoErrorButAFailedFetchIs) {
    // The pass without an address has to come first, since the loop sets the address but does not
    // clear it again.
    for (const bool with_address : {false, true})
        launch_on("2027-01-31T12:00:00", [&] {
            HttpServer server;
            if (with_address) setup.settings.game.remote_flags_url = server.url("/missing");
            const std::string name = with_address ? "failed" : "unset";
            setup.settings.data_dir = folder / name;
            reach_menu();
            EXPECT_FALSE(RemoteConfigHandler::Instance->isInitialized);
            EXPECT_TRUE(RemoteConfigHandler::Instance->InterstitialAd);
            const std::string log = folder.read(name + "/holdover.log");
            // Comparing with with_address checks both ways: the error must be there after a failed
            // fetch and must be absent when no address was set.
            EXPECT_EQ(log.find("error: The remote flags") != log.npos, with_address) << log;
            EXPECT_EQ(log.find("info: The remote flags keep the scene's values") != log.npos, !with_address);
        });
}

TEST_F(Ads, ThePauseBannerCoversNoControlAndTheBackKeyDoesOneThingAtATime) {
    setup.level = 1;
    launch();
    press("ConsentAccept");
    press("AdClose");
    ASSERT_TRUE(game().until("LEVEL0", 10));
    ASSERT_TRUE(opens("Initialtext", 10));
    game().wait(1);
    // The first press closes the level's opening text and must stop there, without opening the
    // exit dialog as well.
    game().key(Key::Back);
    EXPECT_FALSE(is_open("Initialtext") || Overlay::is_any_open());

    game().wait(2);
    // The dialog is opened twice, to be closed once by the back key and once by No. Either way the
    // game stops while it is up and runs again afterwards.
    for (int opening = 0; opening < 2; ++opening) {
        game().key(Key::Back);
        game().wait(0.2f);
        EXPECT_TRUE(game().can_tap("NoClick"));
        EXPECT_EQ(game_time::scale(), 0);
        opening == 0 ? game().key(Key::Back) : game().tap("NoClick");
        EXPECT_FALSE(Overlay::is_any_open());
        EXPECT_EQ(game_time::scale(), 1);
    }

    press("Pausebutton");
    ASSERT_TRUE(opens("BannerAd", 1));
    const Rect banner = ui::visible_rect(object("BannerAd")).value();
    // Samples the banner's visible area every 10 units and sends a ray through each point from
    // every orthographic camera, using that camera's own culling mask. A hit would mean a collider
    // lies under the banner, where a tap meant for one could land on the other.
    for (float x = banner.x; x < banner.x + banner.width; x += 10)
        for (float y = banner.y; y < banner.y + banner.height; y += 10)
            for (const Ref<Camera>& camera : Camera::all())
                if (camera->orthographic) {
                    EXPECT_FALSE(physics::raycast(camera->screen_ray({x, y}), physics::kUnlimited, camera->culling));
                }
    // One press takes away the pause page and its banner together, and may not open the exit
    // dialog in their place.
    game().key(Key::Back);
    game().wait(0.1f);
    EXPECT_FALSE(is_open("BannerAd") || is_open("Pausesetup") || Overlay::is_any_open());

    // Leaving for the menu is the other way out of the pause page, and the banner must not follow.
    press("Pausebutton");
    press("Home");
    game().wait(3);
    EXPECT_FALSE(is_open("BannerAd"));
    EXPECT_EQ(scene::name(), "Menu");

    press("GotoMenuPage");
    game().wait(0.5f);
    game().key(Key::Back);
    game().tap("YesClick");
    EXPECT_TRUE(device::quit_requested());
}

// A game that was paused before the dialog opened stays paused after it closes, either way.
TEST_F(Ads, TheExitDialogLeavesAPausedGamePaused) {
    setup.settings.network = device::NetworkMode::Off;
    ASSERT_TRUE(launch().until("Menu", 3.5f));
    // The scale is set once, before the loop, so the second round also depends on the first having
    // left the game paused.
    game_time::set_scale(0);
    for (const bool by_key : {true, false}) {
        game().key(Key::Back);
        game().wait(0.2f);
        ASSERT_TRUE(game().can_tap("NoClick"));
        by_key ? game().key(Key::Back) : game().tap("NoClick");
        game().wait(0.2f);
        EXPECT_FALSE(Overlay::is_any_open());
        EXPECT_EQ(game_time::scale(), 0) << (by_key ? "closed by the back key" : "closed by No");
    }
}

// The second toast starts at 2 seconds. At 4 it must still be showing, alone, and at 5.5 it must
// be gone, which puts a showing between 2 and 3.5 seconds.
TEST_F(Ads, ASecondToastStartsItsShowingAfresh) {
    setup.settings.network = device::NetworkMode::Off;
    ASSERT_TRUE(launch().until("Menu", 3.5f));
    AdManager::instance->ShowToast("Coins Added");
    game().wait(2);
    AdManager::instance->ShowToast("500 coins added successfully");
    game().wait(2);
    EXPECT_TRUE(game().shows("500 coins added successfully")) << "the first showing would be over by now";
    EXPECT_FALSE(game().shows("Coins Added"));
    game().wait(1.5f);
    EXPECT_FALSE(game().shows("coins added successfully"));
}

TEST_F(Ads, TheMenusLinksLeadWhereTheSettingsSay) {
    setup.settings.game.featured_game_url = "market://details?id=other";
    reach_menu();
    // Five presses give four links, because ShowSettingspage only leads to the page with the
    // privacy button. The links are compared in the order of the presses.
    for (const char* button : {"MoreGamesClick", "Promoton", "ShowSettingspage", "PrivacyClick", "MoreGameClick"})
        press(button);
    EXPECT_EQ(game().links(), (std::vector{options.developer_url, options.featured_game_url,
                                           options.privacy_url + "/privacy-policy.html", options.developer_url}));
}

TEST_F(Ads, PacedInterstitialsKeepTheirDistanceAndTheirFirstLevel) {
    reach_menu();
    AdManager& hub = *AdManager::instance;
    Ad_Configs& config = *hub.M_Ad_Configs;
    config.AdStartFromlvl = 3;
    config.AdPriorityList = {};
    // Tells whether an interstitial was granted from the change in the time noted for it. Overlays
    // would not show it, because the priority list was emptied and nothing opens, as the last
    // check confirms.
    const auto granted = [&](AdManager::Actiontype action, int level) {
        const float before = config.LastAdShownTime;
        hub.RunActions(action, level, 0);
        return config.LastAdShownTime != before;
    };
    using enum AdManager::Actiontype;
    // Level 2 is under the first level of 3. Menu_Play is refused at level 3 although no ad has
    // gone before, so the action itself is the reason, and a win at the same level is granted
    // straight after.
    EXPECT_FALSE(granted(Lvl_Win, 2));
    EXPECT_FALSE(granted(Menu_Play, 3));
    EXPECT_TRUE(granted(Lvl_Win, 3));
    // Nineteen seconds fall short of the 20-second delay, and 1.1 more pass it. The refused
    // request in between must not restart the count.
    game().wait(19);
    EXPECT_FALSE(granted(Lvl_Fail, 3));
    game().wait(1.1f);
    EXPECT_TRUE(granted(Lvl_Fail, 3));
    EXPECT_FALSE(Overlay::is_any_open());
}

}  // namespace
}  // namespace holdover
