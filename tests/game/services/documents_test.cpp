/*
 * Feeds the game its configuration and promotion documents from a local test server and checks
 * which popups, gifts, unlocks, pictures and links follow. The fixture serves the shipped samples
 * before any launch. A test that needs another document replaces it with an edited sample before
 * reach_menu, since the game fetches during its launch. The rest of the tests give damaged,
 * oversized or hostile input and check that the values already in place survive, and the last one
 * compares version numbers without a launch.
 */
#include "game/services/documents.h"

#include <fstream>
#include <regex>
#include <sstream>

#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "game/services/ad_manager.h"
#include "game/services/services_test.h"
#include "game/services/xml_reader.h"
#include "game/state/gear.h"

namespace holdover {
namespace {

constexpr const char* kConfiguration = "/allcomman.xml";
constexpr const char* kPromotion = "/PromotionXmls/Action.xml";
constexpr const char* kLongAgo = "639000000000000000";

// Serves the samples that ship with the game.
class Documents : public ServicesTest {
protected:
    // The server's address is known only at run time, so it is put into the settings here and
    // sample() writes it into the documents.
    Documents() {
        setup.settings.game.ad_config_url = setup.settings.game.promo_url = server.url();
        for (const char* document : {kConfiguration, kPromotion}) server.serve(document, {sample(document)});
        for (const std::string game : {"comet_courier", "dune_drifter", "lantern_deep", "pocket_orchard"})
            server.serve("/pictures/" + game + ".jpg", {file("/pictures/" + game + ".jpg")});
    }

    // A file that cannot be opened gives an empty string and no error.
    static std::string file(const std::string& path) {
        std::ostringstream content;
        content << std::ifstream(HOLDOVER_TEST_ASSETS "/../../samples/server" + path).rdbuf();
        return content.str();
    }
    // Applies the test's edit first and then points the sample's addresses at the test server, so
    // addresses brought in by the edit are redirected too. The text to find is a regular
    // expression, and the replacement may use groups such as $1. The default replaces an empty
    // match with nothing and so changes nothing.
    std::string sample(const std::string& path, const std::string& from = "^$", const std::string& to = "") const {
        const std::string edited = std::regex_replace(file(path), std::regex(from), to);
        return std::regex_replace(edited, std::regex("http://localhost:8000"), server.url());
    }

    // Closes the ad that comes up over the result screen, so that the popups behind it can follow.
    void finish_level(int level, bool won) {
        show_result(level, won);
        press("AdClose");
    }
    static Ad_Configs& config() { return *AdManager::instance->M_Ad_Configs; }

    HttpServer server;
};

TEST_F(Documents, TheMenusPopupsComeOneAtATimeAndLeadWhereTheDocumentsSay) {
    // The two old times make the daily gift due. The test of the claimed bonus leaves them out and
    // goes from the notice straight to the bonus.
    setup.saves = {{"Isnotshown", "true"}, {"OfflineEarningsLastTime", kLongAgo}, {"DailyGiftLastTime", kLongAgo}};
    reach_menu();
    const std::vector<std::string> order = {"UpdateNotice", "DailyGift", "DailyBonus", "MenuPromotion"};
    for (const std::string& popup : order) {
        ASSERT_TRUE(opens(popup, 5)) << popup;
        // The pause gives the other popups time to push in before the check that this one is open
        // alone.
        game().wait(popup == "UpdateNotice" ? 6 : 3);
        for (const std::string& other : order) EXPECT_EQ(is_open(other), other == popup) << other << " over " << popup;
        game().tap(popup == "MenuPromotion" ? "MenuAdClick" : "Close");
    }
    // The promotion has given the first link. The tile of other games gives the second and the
    // exit dialog's picture the third.
    press("MGBtnClick");
    game().key(Key::Back);
    game().tap("ExitAdClick");

    const std::string store = "market://details?id=org.holdover.";
    EXPECT_EQ(game().links(), (std::vector{store + "dune_drifter", store + "pocket_orchard", store + "lantern_deep"}));
    // A dot does not match a line's end, so the three events must stand on successive lines in
    // this order.
    EXPECT_TRUE(std::regex_search(folder.read("data/analytics.jsonl"),
                                  std::regex("MenuAd_Open.*\n.*MenuAd_ForceClose.*\n.*MenuAd_Clicks")));
}

// The world-space menu's intro flies for six seconds.
TEST_F(Documents, TheUpdateNoticeAndThePromotionWaitForTheWorldMenuToArrive) {
    setup.settings.game.menu = Options::Menu::World;
    setup.saves = {{"Isnotshown", "true"}, {"DayKey", "8"}};
    reach_menu();
    const ObjectRef camera = &object("MenuCamera");
    // The last point of the camera's path. A popup that opened in mid-flight would find the camera
    // away from it.
    const Vec3 flown = tween::path("Path1").back();
    for (const char* popup : {"UpdateNotice", "MenuPromotion"}) {
        ASSERT_TRUE(opens(popup, 10)) << popup;
        EXPECT_LT(distance(camera->position(), flown), 0.01f) << popup << " during the flight";
        press("Close");
    }
}

TEST_F(Documents, ThePromotionWaitsForTheWordOfAClaimedBonus) {
    setup.saves = {{"Isnotshown", "true"}};
    reach_menu();
    ASSERT_TRUE(opens("UpdateNotice", 5));
    press("Close");
    ASSERT_TRUE(opens("DailyBonus", 5));
    // Taken before the claim, so that the test can follow the word from its appearance on. It may
    // later be hidden or destroyed, and the last check accepts either.
    const ObjectRef claimed = &object("BonusClaimed");
    press("ClaimBonus");
    ASSERT_TRUE(game().until([&] { return claimed && claimed->is_active(); }, 2));
    ASSERT_TRUE(opens("MenuPromotion", 10));
    EXPECT_FALSE(claimed && claimed->is_active()) << "the promotion covers the bonus just claimed";
}

// Unlike the tests above, this one saves no Isnotshown, and with the same documents served no
// popup may open in ten seconds.
TEST_F(Documents, NothingOpensOnTheWayIntoTheTutorial) {
    reach_menu();
    EXPECT_FALSE(game().until(Overlay::is_any_open, 10));
}

TEST_F(Documents, TheGiftBoxPaysOneOfItsAmountsOnce) {
    reach_menu();
    finish_level(3, true);
    const int before = coins();
    // Two seconds of the video are too few, so the box must stay open and offer it again.
    watch("ContinueBtnClick", 2);
    EXPECT_TRUE(is_open("GiftBox"));
    watch("ContinueBtnClick");
    game().wait(0.5f);
    EXPECT_TRUE(game().shows("Claim your gift."));
    watch("Claim2XBtnClick");
    // The back key after the claim must not pay a second time or leave an overlay open.
    game().key(Key::Back);
    game().wait(1);

    const int paid = coins() - before;
    // The claim pays double, so half of the sum must be one of the listed amounts: 200 paid needs
    // 100 in the list.
    EXPECT_GT(std::ranges::count(config().GiftBoxCoinsList, paid / 2), 0) << paid;
    EXPECT_TRUE(game().shows(std::to_string(paid) + " coins added successfully"));
    EXPECT_TRUE(game().shows(std::to_string(coins())));
    EXPECT_FALSE(Overlay::is_any_open());
}

TEST_F(Documents, AVideoUnlocksTheGunShownOnceAndNeverOneThatIsOwned) {
    setup.saves = {{"Snippergunsunlocked", "110000"}};
    reach_menu();
    finish_level(3, false);
    ASSERT_TRUE(opens("WatchToUnlock", 3));
    EXPECT_TRUE(is_open("Gun2"));
    // Going on without the video must not unlock the gun, which is checked below once gun 9 has
    // been won.
    press("ContinueBtnClick");

    finish_level(6, true);
    watch("WatchToUnlockBtnClick");
    EXPECT_TRUE(is_open("Gun9") && is_open("Congratulations"));
    EXPECT_TRUE(gear::owns(gear::gun(9)));
    EXPECT_FALSE(gear::owns(gear::gun(2)));
    press("ContinueBtnClick");

    finish_level(9, true);
    EXPECT_FALSE(opens("WatchToUnlock", 4));
}

TEST_F(Documents, TheRequestToShareWaitsForTheGiftBox) {
    // Moves the request to share to level 3, where the gift box opens as well, so that the two
    // compete.
    server.serve(kConfiguration, {sample(kConfiguration, "4_12", "3")});
    reach_menu();
    finish_level(3, true);
    ASSERT_TRUE(opens("GiftBox", 3));
    EXPECT_FALSE(opens("SharePage", 3));
    game().tap("NoThanksBtnClick");
    game().open_display();
    press("ShareClick");
    game().wait(0.5f);
    EXPECT_TRUE(game().shows("Link copied"));
    EXPECT_EQ(save::get_string("IsFBShared"), "true");
}

TEST_F(Documents, ReadingStopsAtTheFirstBadItemAndKeepsWhatCameBefore) {
    // The launch gets no configuration at all, so the values checked below come from the test's
    // own readings.
    server.serve(kConfiguration, {.status = 404});
    reach_menu();
    struct Case {
        const char *from, *to;
        int delay;
        std::vector<int> rating;
        int debug;
    };
    // The values run from the defaults (20, 2 and 5, 1) to the document's own (45, the edited
    // list, 0), and show how far the reading got. "99999999999" does not fit an int, so the delay
    // stays 20. With "7__9" the delay of 45 and the 7 are kept, and the empty part ends the
    // reading. The debug switch is read after all of these, so 0 means that the document was read
    // to its end.
    const Case cases[] = {
        {"</GameData>", "", 20, {2, 5}, 1},
        {"GameData", "html", 20, {2, 5}, 1},
        {"\"45\"", "\"99999999999\"", 20, {2, 5}, 1},
        {"\"2_5\"", "\"\"", 45, {}, 1},
        {"\"2_5\"", "\"7__9\"", 45, {7}, 1},
        {"GiftCoins=\"100\"", "", 45, {2, 5}, 1},
        {"pages=\"", "pages=\"1_1_1_", 45, {2, 5}, 1},
        {"\"2_5\"", "\"3_7\"", 45, {3, 7}, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.from) + " -> " + each.to);
        // Starts each case from the defaults, so that nothing read in the case before can pass for
        // a result of this one.
        config().InitValues();
        EXPECT_EQ(ReadAllCommonXmlData(sample(kConfiguration, each.from, each.to), *AdManager::instance), !each.debug);
        EXPECT_EQ(config().AdDelay, each.delay);
        EXPECT_EQ(config().RatingPopInLevels, each.rating);
        EXPECT_EQ(config().IsDebugOn, each.debug);
    }

    // 2147483647 is the largest 32-bit int, so adding to it would overflow. After both readings
    // the smallest gift must still be above zero.
    for (const char* hostile : {"GiftCoins=\"-5000\"", "GiftCoins=\"2147483647\""})
        ReadAllCommonXmlData(sample(kConfiguration, "GiftCoins=\"100\"", hostile), *AdManager::instance);
    EXPECT_GT(std::ranges::min(config().GiftBoxCoinsList), 0);
}

TEST_F(Documents, SlowAndHugeAnswersNeitherDelayNorChangeAnything) {
    // The sample itself is valid and carries a delay of 45. The added mebibyte of spaces makes it
    // too long, so the delay must stay 20, yet the loading must still count as finished.
    server.serve(kConfiguration, {sample(kConfiguration) + std::string(1 << 20, ' ')});
    server.serve(kPromotion, {.hangs = true});
    server.serve("/flags", {std::string(60000, '[')});
    setup.settings.game.remote_flags_url = server.url("/flags");
    ASSERT_TRUE(launch().until("Menu", 3.5f));
    EXPECT_TRUE(XMLReader::Instance->IsXmlDataLoaded);
    EXPECT_EQ(config().AdDelay, 20);
}

TEST_F(Documents, HostileAddressesAndPicturesAreRefused) {
    // This picture does exist on disk, so it is refused for its address and not because it is
    // missing.
    const std::string own_file = "file://" + std::string(HOLDOVER_TEST_ASSETS) + "/../../samples/server";
    server.serve(kPromotion, {"<games><Landscape mimg='' linkto=''/><org.holdover.game mimg='" + own_file +
                              "/pictures/dune_drifter.jpg' linkto='' Eimg='" +
                              server.url("/pictures/lantern_deep.jpg") + "' Elinkto='file:///etc/passwd'/></games>"});
    // The header of a PNG of 30000 x 30000 pixels.
    server.serve("/pictures/pocket_orchard.jpg",
                 {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0u0\0\0u0\x08\x06\0\0\0", 29)});
    reach_menu();
    const AdManager& hub = *AdManager::instance;
    EXPECT_FALSE(hub.MenuAdTexture);
    EXPECT_FALSE(hub.MgImgList.at(0));
    // The second game's picture is an ordinary one and must still arrive: one refusal does not
    // cost the others.
    EXPECT_TRUE(hub.MgImgList.at(1));
    EXPECT_FALSE(game().can_tap("MGBtnClick"));
    // The exit picture loads from the server and can be tapped, but its link is a file address and
    // must not be opened.
    game().key(Key::Back);
    game().tap("ExitAdClick");
    EXPECT_TRUE(game().links().empty());
}

// Pictures numbered 1, 2, 3 and 5, the third the same as the first, and links for the first three.
TEST_F(Documents, OtherGamesPicturesComeOnceEachAndOnlyWhileTheyHaveLinks) {
    const std::string more = R"( mgImgLink3="http://localhost:8000/pictures/pocket_orchard.jpg" mgLinkto3="x")"
                             R"( mgImgLink5="http://localhost:8000/pictures/unlinked.jpg"/>)";
    // $1 puts the second link back, and the new attributes follow it inside the same element.
    server.serve(kConfiguration, {sample(kConfiguration, "(mgLinkto2=\"[^\"]*\")/>", "$1" + more)});
    reach_menu();
    const std::vector<Asset<Sprite>>& pictures = AdManager::instance->MgImgList;
    // The gap at number 4 takes no place, so picture 5 is the fourth entry. It has no link, so the
    // entry stays empty and its file is not even requested.
    ASSERT_EQ(pictures.size(), 4u);
    EXPECT_TRUE(pictures[0] && pictures[1]);
    EXPECT_EQ(pictures[2], pictures[0]);
    EXPECT_FALSE(pictures[3]);
    EXPECT_EQ(server.requests("/pictures/pocket_orchard.jpg"), 1);
    EXPECT_EQ(server.requests("/pictures/unlinked.jpg"), 0);
}

// Each showing of the tile moves on to the next game, and after the last back to the first, across launches too.
TEST_F(Documents, TheMoreGamesTileShowsTheNextGameEachTime) {
    // With two games, the one after index 1 is index 0 again, so the first showing already wraps
    // round.
    setup.saves = {{"LastShownMGIndex", "1"}};
    reach_menu();
    Object& tile = object("MGBtnClick");
    const Image& picture = *tile.descendant("Picture")->get<Image>();
    for (const int shown : {0, 1, 0}) {
        EXPECT_EQ(save::get_int("LastShownMGIndex"), shown);
        EXPECT_EQ(picture.sprite, AdManager::instance->MgImgList.at(shown)) << shown;
        // Hiding and showing the tile counts as a new showing, which the next round checks.
        tile.set_active(false);
        tile.set_active(true);
    }
}

TEST_F(Documents, SwitchingAdsOffOpensTheMenuAtOnce) {
    server.serve(kConfiguration, {sample(kConfiguration, "AdsOn=\"1\"", "AdsOn=\"0\"")});
    ASSERT_TRUE(launch().until("Menu", 2));
    // The reference empties if the menu is loaded again and its objects are destroyed. The four
    // seconds outlast the ordinary wait for the boot scene, which could otherwise load it a second
    // time.
    const ObjectRef frame = object("Frame");
    game().wait(4);
    EXPECT_TRUE(frame) << "the ordinary wait must not boot a second time";
    EXPECT_EQ(save::get_int("EnableFullScreen"), 1) << "the first launch goes full screen all the same";
}

TEST_F(Documents, TheAppOpenAdIsAskedForWhenTheMenuPromotionIsOff) {
    setup.saves = {{"GDPRConsent", "1"}};
    server.serve(kConfiguration, {sample(kConfiguration, "MenuAdOn=\"1\"", "MenuAdOn=\"0\"")});
    ASSERT_TRUE(launch().until("Menu", 1.5f)) << "the boot scene opens before the bar is full";
    EXPECT_TRUE(opens("FullScreenAd", 2));
}

TEST(Versions, TheFirstPartThatDiffersDecides) {
    // Parts are compared as numbers, so 1.10 is newer than 1.9, and an extra part decides when all
    // before it are equal. Swapping each pair checks that the older one is not called newer.
    for (const auto& [live, installed] : {std::pair{"1.3", "1.2"}, {"2.0", "1.5"}, {"1.10", "1.9"}, {"1.2.1", "1.2"}}) {
        EXPECT_TRUE(is_newer_version(live, installed)) << live;
        EXPECT_FALSE(is_newer_version(installed, live)) << live;
    }
    // A missing part counts as zero, so 1.0.0 equals 1.0. Text that is no number, an empty version
    // and the reset's "-1" must not announce an update.
    for (const char* live : {"1.0", "1.0.0", "-1", "", "x.9", "1.beta"})
        EXPECT_FALSE(is_newer_version(live, "1.0")) << live;
}

}  // namespace
}  // namespace holdover
