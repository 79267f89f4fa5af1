// The small services that stand in for a phone's: consent, analytics, reminders and the remote flags.

#include <gmock/gmock.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "platform/analytics.h"
#include "platform/consent.h"
#include "platform/device.h"
#include "platform/main_thread.h"
#include "platform/notifications.h"
#include "platform/remote_flags.h"
#include "platform/save_store.h"
#include "platform/wall_clock.h"
#include "support/http_server.h"
#include "support/temp_folder.h"

namespace holdover {
namespace {

using testing::ElementsAre;

// Callbacks that the services post to the main thread run when a test calls this, so the test can
// look at things both before and after they arrive.
void run_posted() {
    for (const main_thread::Work& work : main_thread::take_posted()) work();
}

// A line that is not valid JSON throws and so fails the test. Empty text gives no lines, and the
// newline at the end of the last line adds none.
std::vector<nlohmann::json> lines_of(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The answer is kept in the save store and the form is the service's, both shared with the other suites.
class Consent : public testing::Test {
protected:
    // The reset comes before the test as well as after it, since an earlier suite may have left a
    // store open or a form set.
    void SetUp() override {
        save::close();
        consent::set_form({});
    }
    void TearDown() override {
        consent::set_form({});
        save::close();
    }
};

TEST_F(Consent, TheFormIsShownOnceAndItsAnswerKept) {
    std::vector<std::string> completions;
    const auto complete = [&](const std::string& error) { completions.push_back(error); };
    consent::show_form_if_required(complete);
    EXPECT_THAT(completions, ElementsAre(testing::Not(""))) << "there is no form to show";

    int asked = 0;
    consent::Answer answer;
    // This form answers nothing by itself. It counts the asking and keeps the callback, so the
    // test chooses the moment of the answer.
    consent::set_form([&](consent::Answer given) {
        ++asked;
        answer = std::move(given);
    });
    completions.clear();
    consent::show_form_if_required(complete);
    EXPECT_TRUE(completions.empty()) << "it completes once the form is answered";
    // A refusal is an answer too. This call gives the first empty completion; the next request
    // gives the second without asking again, so the count stays at 1 while consent is still not
    // given.
    answer(false);
    consent::show_form_if_required(complete);
    EXPECT_THAT(completions, ElementsAre("", ""));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(consent::is_given());
}

TEST_F(Consent, UpdatingNeedsANetworkAndAnswersOnTheMainThread) {
    for (const auto mode : {device::NetworkMode::Off, device::NetworkMode::On}) {
        device::set_network_mode(mode);
        std::optional<std::string> error;
        consent::update_information({consent::Request::Geography::EuropeanEconomicArea, {"TEST-DEVICE-HASHED-ID"}},
                                    [&](const std::string& reported) { error = reported; });
        // Nothing may be reported from inside the call itself: the answer waits for the posted
        // work, even when the network is off and the failure could be known at once.
        EXPECT_FALSE(error);
        run_posted();
        ASSERT_TRUE(error);
        EXPECT_EQ(error->empty(), mode == device::NetworkMode::On) << *error;
    }
}

TEST(Analytics, EventsAreLinesInTheDataFolderWhileCollectionIsOn) {
    const TempFolder folder;
    device::set_data_folder(folder.path());
    std::optional<analytics::Status> status;
    analytics::check_dependencies([&](analytics::Status reported) { status = reported; });
    run_posted();
    EXPECT_EQ(status, analytics::Status::Available);

    analytics::set_collection_enabled(true);
    analytics::log_event("MenuAd_Open", {{"", ""}});
    // The event logged during this pause must be lost, not held back and written once collection
    // is on again, which is why two lines are expected from three events.
    analytics::set_collection_enabled(false);
    analytics::log_event("Dropped");
    analytics::set_collection_enabled(true);
    analytics::log_event("App_First_Install");

    const auto lines = lines_of(folder.read("analytics.jsonl"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "MenuAd_Open");
    EXPECT_EQ(lines[0]["parameters"], nlohmann::json({{"", ""}}));
    EXPECT_EQ(lines[1]["event"], "App_First_Install");
    // An event logged without parameters has no such key at all, rather than an empty object.
    EXPECT_FALSE(lines[1].contains("parameters"));
}

TEST(Analytics, WithoutAFolderItIsUnavailableAndAnEventIsAnError) {
    const TempFolder folder;
    // The folder is named but never made, so the check reports that analytics is unavailable, and
    // logging throws instead of losing the event in silence.
    device::set_data_folder(folder / "missing");
    std::optional<analytics::Status> status;
    analytics::check_dependencies([&](analytics::Status reported) { status = reported; });
    run_posted();
    EXPECT_EQ(status, analytics::Status::Unavailable);
    EXPECT_THROW(analytics::log_event("App_First_Install"), std::runtime_error);
}

TEST(Notifications, EachLaunchReplacesTheScheduleAndEveryFieldIsKept) {
    const TempFolder folder;
    device::set_data_folder(folder.path());
    const wall_clock::Time launch = *wall_clock::parse("2027-01-31T12:00:00");
    // With the clock standing still the due time is exact: noon on 31 January plus 48 hours is
    // noon on 2 February, across the end of the month.
    wall_clock::set_source([=] { return launch; });

    // This one is cancelled before the real one is scheduled, so the single line expected below
    // shows that cancelling also clears what was scheduled earlier.
    notifications::schedule({.id = 1, .delay_hours = 24, .title = "stale"});
    notifications::cancel_all();
    notifications::schedule({.id = 7,
                             .delay_hours = 48,
                             .title = "Holdover",
                             .message = " Come back",
                             .ticker = "Ticker",
                             .sound = true,
                             .vibrate = true,
                             .light = false,
                             .small_icon = "bell",
                             .small_icon_color = {0, 0.5f, 0, 1},
                             .large_icon = "app_icon"});
    // The source is shared by the whole process; left in place, it would hold the clock still for
    // later tests.
    wall_clock::set_source({});

    const auto lines = lines_of(folder.read("notifications.jsonl"));
    ASSERT_EQ(lines.size(), 1u);
    // JSON numbers compare by value, whole or not, and 0.5 is exact as a float, so the colour
    // matches whichever way its numbers were written.
    const nlohmann::json expected{{"id", 7},
                                  {"due", "02/02/2027 12:00:00"},
                                  {"title", "Holdover"},
                                  {"message", " Come back"},
                                  {"ticker", "Ticker"},
                                  {"sound", true},
                                  {"vibrate", true},
                                  {"light", false},
                                  {"small_icon", "bell"},
                                  {"small_icon_color", {0, 0.5, 0, 1}},
                                  {"large_icon", "app_icon"}};
    EXPECT_EQ(lines[0], expected);
}

TEST(RemoteFlags, OnlyAJsonObjectIsReadAndOnlyTrueBooleansAreOn) {
    const auto flags =
        remote_flags::parse(R"({"BannerAd": true, "MrecAd": false, "AppOpenAd": "true", "RewardedAd": 1})");
    ASSERT_TRUE(flags);
    // The text "true" and the number 1 do not count as on, but their flags stay in the result as
    // false instead of being left out or failing the whole document.
    EXPECT_EQ(*flags, (remote_flags::Flags{
                          {"AppOpenAd", false}, {"BannerAd", true}, {"MrecAd", false}, {"RewardedAd", false}}));
    // In turn: nothing, three values that are not objects, an object cut short, and a key that is
    // not valid UTF-8. Each is refused whole.
    for (const char* text : {"", "true", "[true]", "null", R"({"BannerAd": true)", "{\"\xff\": true}"})
        EXPECT_FALSE(remote_flags::parse(text)) << text;
}

TEST(RemoteFlags, AFetchGivesTheFlagsOrWhyNot) {
    // The network mode is shared by the process, so it is set here and not left as another test
    // had it.
    device::set_network_mode(device::NetworkMode::On);
    HttpServer server;
    server.serve("/flags", {R"({"InterstitialAd": true})"});
    server.serve("/page", {"<html></html>"});
    const auto fetch = [](const std::string& url, std::string& error) {
        // The fetch goes on in the background, so it is polled until done; the result is asked for
        // after that.
        const remote_flags::Fetch fetch(url);
        while (!fetch.done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return fetch.result(error);
    };

    std::string error;
    EXPECT_EQ(fetch(server.url("/flags"), error), (remote_flags::Flags{{"InterstitialAd", true}}));
    EXPECT_EQ(error, "");
    // The first path is not served at all, while the second answers with a page that is not JSON.
    // Both must give no flags and say why.
    for (const char* path : {"/missing", "/page"}) {
        // Cleared so that the message of the round before cannot pass for one of this round.
        error.clear();
        EXPECT_FALSE(fetch(server.url(path), error));
        EXPECT_NE(error, "") << path;
    }
}

}  // namespace
}  // namespace holdover
