/*
 * Drives the main menu through simulated time and checks at chosen moments what can be tapped,
 * seen, heard or read from the save. Where a test needs device settings or the static state that a
 * finished level leaves behind, it sets them first, then prepares the save, and only then opens or
 * launches the menu, since the menu starts out from them. After that the clock moves on by waits
 * and steps, so the seconds in the checks are bounds on flights, fades and popups. Popups that
 * open by themselves are timed from the menu's first frame, from a tap or from the closing of
 * another popup.
 */
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/menu_world/levelselection.h"
#include "game/menu_world/world_menu_test.h"
#include "game/state/campaign.h"
#include "game/state/labels.h"
#include "game/state/shared_state.h"

namespace holdover {
namespace {

// The menu's music, which lies under "Sounds".
AudioSource& music(Driver& game, std::string_view name) {
    // A name may belong to several objects, so the parent decides which of them is the sound.
    for (const ObjectRef& each : game.find(name))
        if (each->parent() && each->parent()->name == "Sounds") return *each->get<AudioSource>();
    // Throwing ends the test with the missing name in its message, and lets the callers use the
    // result without a check.
    throw DriverError("the menu has no sound named \"" + std::string(name) + '"');
}

TEST_F(WorldMenu, TheButtonsArriveAsTheFlightEndsAndTheCameraSways) {
    prepare({});
    // The two waits bracket the arrival: nothing to tap at 4.9 seconds, but the button is ready by
    // 4.9 + 1.3 = 6.2.
    open("Menu").wait(4.9f);
    EXPECT_FALSE(game().can_tap("Contract"));
    game().wait(1.3f);
    EXPECT_TRUE(game().can_tap("Contract"));
    EXPECT_FALSE(game().can_tap("StartTutorial"));
    EXPECT_LT(distance(object("MenuCamera").position(), tween::path("Path1").back()), 0.01f);
    game().wait(22);
    EXPECT_NEAR(object("CameraRig").position().x, 0.05f, 0.002f);
}

// The level number comes down into the top bar as the bar arrives with the menu, and neither it nor the counters
// beside it overshoot out of the bar on their way, where the number used to dip onto the logo below.
TEST_F(WorldMenu, TheTopBarsContentsComeDownWithinTheBar) {
    prepare({});
    open("Menu").wait(4.9f);
    const Object& plate = *object("Headerbar").child("Plate");
    // The camera's size is half the height it shows, so with the camera at height zero this is the
    // y of the screen's top edge.
    const float screen_top = object("PageCamera").get<Camera>()->size;
    int seen = 0;
    // Every frame from 4.9 to 7 seconds is checked, because an overshoot lasts only a few frames
    // and a check of the end position would miss it.
    for (float seconds = 4.9f; seconds < 7; seconds += Driver::kFrameSeconds) {
        game().step();
        const float bar_bottom = plate.position().y - plate.get<SpriteRenderer>()->size.y / 2;
        // How far each reaches below its middle: half a line of the number, the counters' buttons.
        for (const auto& [part, reach] : {std::pair{"Levelnumberset", 0.3f}, std::pair{"Energy", 0.41f}}) {
            SCOPED_TRACE(part);
            SCOPED_TRACE(seconds);
            const float low = object(part).position().y - reach;
            // A part whose lower end is still above the screen cannot be seen yet, so its place
            // against the bar does not matter.
            if (low >= screen_top) continue;
            ++seen;
            EXPECT_GE(low, bar_bottom);
        }
    }
    // Without this the test would also pass if both parts had stayed off the screen in every
    // frame.
    EXPECT_GT(seen, 0);
    EXPECT_NEAR(object("Levelnumberset").position().y, 3.63f, 0.01f);
}

TEST_F(WorldMenu, TheMenuMusicGivesWayToTheMapsAndComesBackAfterIt) {
    prepare({});
    open("Menu").wait(0.1f);
    EXPECT_TRUE(music(game(), "Music").is_playing());
    EXPECT_TRUE(music(game(), "Intro").is_playing());
    EXPECT_FALSE(music(game(), "MapMusic").is_playing());
    // At 2.5 seconds in all, the intro has faded out and the wind has reached its full volume.
    game().wait(2.4f);
    EXPECT_EQ(music(game(), "Intro").volume, 0);
    EXPECT_EQ(music(game(), "Wind").volume, 1);

    game().wait(4);
    game().tap("Contract");
    // The change of music falls between 1.9 and 2.3 seconds after the tap: the first check finds
    // the menu's music still at full volume, the second finds it silent.
    game().wait(1.9f);
    EXPECT_EQ(music(game(), "Music").volume, 1);
    game().wait(0.4f);
    for (const char* faded : {"Music", "Harbour", "Wind"}) EXPECT_EQ(music(game(), faded).volume, 0) << faded;
    EXPECT_GT(music(game(), "MapMusic").volume, 0.9f);
    EXPECT_TRUE(music(game(), "MapMusic").is_playing());

    game().wait(3);
    game().tap("Backbtn");
    // The way back is bracketed likewise: the map's music still plays at 1.9 seconds, and by 1.9 +
    // 2.1 = 4 the menu's three sounds are back at full volume.
    game().wait(1.9f);
    EXPECT_EQ(music(game(), "Music").volume, 0);
    EXPECT_GT(music(game(), "MapMusic").volume, 0.9f);
    game().wait(2.1f);
    for (const char* back : {"Music", "Harbour", "Wind"}) EXPECT_EQ(music(game(), back).volume, 1) << back;
    EXPECT_EQ(music(game(), "MapMusic").volume, 0);
}

TEST_F(WorldMenu, BackFromALevelOnlyTheMapMusicStarts) {
    // Both statics have to be set before the menu opens, as they decide that it comes up on the
    // map and not with the flight.
    UpgradepageState::Isfromlevel = true;
    ChecklevelstatusState::Showgroup = ChecklevelstatusState::kWon;
    prepare({});
    open("Menu").wait(3);
    for (const char* quiet : {"Music", "Intro", "Harbour", "Wind"})
        EXPECT_FALSE(music(game(), quiet).is_playing()) << quiet;
    EXPECT_TRUE(music(game(), "MapMusic").is_playing());
    EXPECT_EQ(music(game(), "MapMusic").volume, 1);
    // The flag holds for one opening only: the menu clears it, so that the next one does not count
    // as a return from a level.
    EXPECT_FALSE(UpgradepageState::Isfromlevel);
}

TEST_F(WorldMenu, ClosingHelpOrAboutReturnsToTheSettingsWhichShieldTheMenu) {
    arrive();
    for (const auto& [page, text] : {std::pair("Help", "HOW TO PLAY"), std::pair("About", "Version")}) {
        // The press on Contract comes while the settings are open. If it reached the menu behind
        // them, the map would open and the page's button could no longer be pressed.
        press({"Settings", "Contract", page});
        EXPECT_TRUE(game().shows(text));
        EXPECT_FALSE(game().shows("RATE US"));
        // The first close only leads from the page back to the settings, the second one closes the
        // settings themselves.
        press({"Settingsclose"});
        EXPECT_TRUE(game().can_tap("Soundbtn"));
        press({"Settingsclose"});
        EXPECT_FALSE(game().can_tap("Soundbtn"));
        EXPECT_TRUE(game().shows("RATE US"));
    }
}

// The follow button takes its turn each time the main menu comes back, not each time a dialog has covered it.
TEST_F(WorldMenu, TheFollowOfferStaysUnderTheSettingsAndMovesOnAfterTheMap) {
    arrive();
    ASSERT_TRUE(game().shows("LIKE US"));
    for (const char* page : {"Help", "About"}) {
        press({"Settings", page, "Settingsclose", "Settingsclose"});
        EXPECT_TRUE(game().shows("LIKE US")) << page;
        // The saved number is checked beside the text, since a turn taken too early would
        // otherwise show only at the next return.
        EXPECT_EQ(save::get_int("ScocialBtnType"), 1) << page;
    }
    go("Contract");
    press({"Backbtn"}, 6);
    EXPECT_TRUE(game().shows("SUBSCRIBE"));
    EXPECT_EQ(save::get_int("ScocialBtnType"), 2);
}

TEST_F(WorldMenu, TheSoundButtonFollowsAndSavesTheSwitch) {
    // The stored value reads the other way round from its name: 0 is silence, with the button
    // offering to turn the sound on, and 1 is sound.
    arrive({{"Issoundmute", "0"}});
    press({"Settings"});
    EXPECT_TRUE(game().shows("TURN SOUND ON"));
    EXPECT_EQ(game().listen(1), 0);
    press({"Soundbtn"});
    EXPECT_EQ(save::get_int("Issoundmute"), 1);
    EXPECT_GT(game().listen(1), 0.01f);
    press({"Soundbtn"});
    EXPECT_EQ(save::get_int("Issoundmute"), 0);
    EXPECT_EQ(game().listen(1), 0);
}

TEST_F(WorldMenu, BackFromALossWithNoLifeLeftOneIsOffered) {
    UpgradepageState::Isfromlevel = true;
    ChecklevelstatusState::Showgroup = ChecklevelstatusState::kLost;
    // The countdown is stamped with the test's own clock, so less than a minute of it has passed
    // when the timer is read, and it still shows 14 minutes and some seconds.
    arrive({{"GameLifes", "0"}, {"CounterTime", wall_clock::to_text(*setup.now)}});
    EXPECT_TRUE(game().can_tap("VideoBtn"));
    press({"Energyclose", "Freedownloadbtn"});
    EXPECT_TRUE(text_of(object("Freedownloadbtn").child("Timer")).starts_with("14 : "));
    press({"Freedownloadclose"});
    EXPECT_FALSE(game().can_tap("Freedownloadclose"));
    EXPECT_TRUE(game().can_tap("Startmission"));
}

TEST_F(WorldMenu, AVideoWatchedToItsEndPaysALife) {
    setup.settings.network = device::NetworkMode::On;
    // With the countdown starting now, no life can come back through waiting during the test, so
    // the step from 3 to 4 is the video's pay.
    prepare({{"GameLifes", "3"}, {"CounterTime", wall_clock::to_text(*setup.now)}});
    launch().wait(2);
    game().tap("ConsentAccept");
    ASSERT_TRUE(game().until("Menu", 20));
    game().wait(10);
    // An ad may or may not have come up by now; if one has, it would cover the energy button.
    if (game().can_tap("AdClose")) press({"AdClose"});
    press({"Energybtn"});
    // The seven seconds let the video run to its end before it is closed.
    press({"VideoBtn"}, 7);
    press({"AdClose"});
    EXPECT_EQ(save::get_int("GameLifes"), 4);
}

TEST_F(WorldMenu, TheBackKeyClosesOneThingAtATimeBeforeItOffersToQuit) {
    boot();
    const auto expect_back_to_close = [&](const char* button) {
        // A failed assertion leaves only this lambda, and the test goes on with the next button.
        ASSERT_TRUE(game().can_tap(button)) << button;
        game().key(Key::Back);
        game().wait(kPageChangeSeconds);
        // NoClick is checked too, so that a single Back which closed the page and went straight on
        // to the offer to quit would be noticed.
        EXPECT_FALSE(game().can_tap(button) || game().can_tap("NoClick")) << button;
    };
    for (const auto& [opener, closer] :
         {std::pair{"Settings", "Settingsclose"}, {"GiftsBtn", "GiftsClose"}, {"Energybtn", "Energyclose"}}) {
        press({opener}, 2);
        expect_back_to_close(closer);
    }
    // The popup lies over the map, so two Backs are needed from here: one for the popup, one for
    // the map. The knife's page over the loadout works the same way below.
    open_map_with_popup();
    expect_back_to_close("Popclose");
    expect_back_to_close("Backbtn");
    press({"Inventory"}, 4);
    press({"Knifeupgrade"});
    expect_back_to_close("Knifeclose");
    expect_back_to_close("Upgradebackbtn");
}

// One way for the menu to open, with the popup that is due then and the earliest moment it may
// appear.
struct Arrival {
    // Also becomes the last part of the test's name, so it has to be unique and made of letters,
    // digits or underscores.
    const char* from;
    // What the last level came to, if the menu comes back from one.
    const char* outcome;
    // The object's name. It also decides which of the two time stamps is saved as long past.
    const char* popup;
    // From the menu's first frame until it has arrived.
    float seconds;
};

// GoogleTest finds this by the argument's namespace and prints the name instead of the struct's
// raw bytes.
void PrintTo(const Arrival& arrival, std::ostream* out) {
    *out << arrival.from;
}

// WorldMenu already is a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class WorldMenuArrival : public WorldMenu, public testing::WithParamInterface<Arrival> {};

// They would otherwise open at once, over the intro's flight or the loading overlay of the way back from a level.
TEST_P(WorldMenuArrival, TheDailyGiftAndTheOfflineEarningsWaitUntilTheMenuHasArrived) {
    const Arrival& arrival = GetParam();
    UpgradepageState::Isfromlevel = arrival.outcome != nullptr;
    if (arrival.outcome) ChecklevelstatusState::Showgroup = arrival.outcome;
    setup.settings.network = device::NetworkMode::Off;
    // The comparison goes through string_view because two char pointers would be compared by
    // address.
    const bool gift = arrival.popup == std::string_view("DailyGift");
    // A stamp that cannot be read counts as now.
    prepare({{"DailyGiftLastTime", gift ? "639000000000000000" : "-"},
             {"OfflineEarningsLastTime", gift ? "-" : "639000000000000000"}});
    ASSERT_TRUE(launch().until("Menu", 20));

    // The time counts from the moment the menu was reached. For a launch the popup has to open
    // from 6 up to, but not including, 7 seconds; after a level from 2.5 up to 3.5.
    const auto opened = game().until([&] { return object(arrival.popup).is_active(); }, 10);
    ASSERT_TRUE(opened);
    EXPECT_GE(*opened, arrival.seconds);
    EXPECT_LT(*opened, arrival.seconds + 1);
    EXPECT_EQ(object("Curtain").child("Picture")->get<Tinted>()->color.a, 0);
    EXPECT_LT(distance(object("MenuCamera").position(), tween::path("Path1").back()), 0.01f);
}

// Just after the menu has arrived, before the popups have had their moment.
TEST_F(WorldMenu, ATapThatLeavesTheMenuAsItArrivesHoldsTheDailyGiftUntilTheMapIsUp) {
    setup.settings.network = device::NetworkMode::Off;
    prepare({{"DailyGiftLastTime", "639000000000000000"}, {"OfflineEarningsLastTime", "-"}});
    ASSERT_TRUE(launch().until("Menu", 20));
    game().wait(6.3f);
    game().tap("Contract");
    const auto opened = game().until([&] { return object("DailyGift").is_active(); }, 10);
    ASSERT_TRUE(opened);
    // Counted from the tap. A popup that came at its usual moment, 6 to 7 seconds after the menu
    // opened, would be here within 0.7 seconds and fail.
    EXPECT_GE(*opened, 2.75f);
    EXPECT_EQ(object("Curtain").child("Picture")->get<Tinted>()->color.a, 0);
}

// After a win the map comes up with the offline earnings already open, and its own popup waits until they have gone.
TEST_F(WorldMenu, TheMapsPopupWaitsForTheOfflineEarningsToClose) {
    UpgradepageState::Isfromlevel = true;
    ChecklevelstatusState::Showgroup = ChecklevelstatusState::kWon;
    setup.settings.network = device::NetworkMode::Off;
    prepare({{"DailyGiftLastTime", "-"}, {"OfflineEarningsLastTime", "639000000000000000"}});
    ASSERT_TRUE(launch().until("Menu", 20));
    Object& earnings = object("OfflineEarnings");
    ASSERT_TRUE(game().until([&] { return earnings.is_active(); }, 10));

    // Looks the instance up anew at each call, so it reads the map that is current at that frame.
    const auto map_popup_opens = [] { return Levelselection::Mee->Islevelopened; };
    // The search is meant to fail: six seconds must pass without the map's popup. Only then does
    // its opening within a second of the claim show that it had been waiting.
    EXPECT_FALSE(game().until(map_popup_opens, 6)) << "the map's popup opened under the offline earnings";
    ASSERT_TRUE(game().until([&] { return game().can_tap("ClaimBtnClick"); }, 3));
    game().tap("ClaimBtnClick");
    ASSERT_TRUE(game().until([&] { return !earnings.is_active(); }, 3));
    const auto opened = game().until(map_popup_opens, 2);
    ASSERT_TRUE(opened);
    EXPECT_LT(*opened, 1);
    EXPECT_EQ(LevelselectionState::Selectedlevel, campaign::highest_unlocked());
}

// The last argument names each case after its opening, such as Win, in place of a running number.
INSTANTIATE_TEST_SUITE_P(EachOpening, WorldMenuArrival,
                         testing::Values(Arrival{"Launch", nullptr, "DailyGift", 6},
                                         Arrival{"Win", ChecklevelstatusState::kWon, "OfflineEarnings", 2.5f},
                                         Arrival{"Loss", ChecklevelstatusState::kLost, "DailyGift", 2.5f}),
                         [](const testing::TestParamInfo<Arrival>& info) { return std::string(info.param.from); });

}  // namespace
}  // namespace holdover
