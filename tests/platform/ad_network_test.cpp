// What the ad-network controller relies on: when an ad can be shown, which events come and in what order, and that a
// reward is paid only for a video watched to its end.

#include "platform/ad_network.h"

#include <gmock/gmock.h>

#include "platform/consent.h"
#include "platform/device.h"
#include "platform/main_thread.h"
#include "platform/save_store.h"

namespace holdover {
namespace {

using ad_network::Ad;
using ad_network::Format;
using testing::ElementsAre;
using testing::IsEmpty;

// Keeps one ad of each kind on screen, as the house stage does.
class Stage : public ad_network::Stage {
public:
    int campaign_count() const override { return campaigns; }
    // A second ad is refused while one is up, and the refusal is what makes its show fail. The
    // stage shares ownership of the ad it accepts, so the ad lives on while it is shown.
    bool present(std::shared_ptr<Ad> ad) override {
        if (on_screen) return false;
        on_screen = std::move(ad);
        return true;
    }
    // Ads are compared by address, so withdrawing one that is not up leaves the one on screen
    // alone.
    void withdraw(const Ad& ad) override {
        if (on_screen.get() == &ad) on_screen.reset();
    }

    // Tests change this to alter what a load finds: 0 leaves nothing to fill it, and 3 makes the
    // turns run 0, 1, 2.
    int campaigns = 3;
    std::shared_ptr<Ad> on_screen;
};

// Gives each test an initialised network with its own stage, and writes every event of the ads it
// makes into one list as text, so that a single comparison checks both which events came and their
// order.
class AdNetwork : public testing::Test {
protected:
    // The campaigns' turn, the taps and the consent answer live in the save store, which the other suites share.
    void SetUp() override {
        save::close();
        consent::set_form({});
        device::set_network_mode(device::NetworkMode::On);
        ad_network::set_stage(&stage);
        bool initialised = false;
        ad_network::initialise([&] { initialised = true; });
        // The posted work is run before the check, since the answer may come through it.
        run_posted();
        ASSERT_TRUE(initialised);
    }
    void TearDown() override {
        // The stage is a member and ends with the fixture, so the network must let go of its
        // pointer first.
        ad_network::set_stage(nullptr);
        consent::set_form({});
        save::close();
    }

    // Runs posted work on the test's own thread. A test thereby chooses the moment at which a load
    // reports, and can look at the ad before and after it.
    static void run_posted() {
        for (const main_thread::Work& work : main_thread::take_posted()) work();
    }

    // The callbacks keep a pointer to the fixture, so an ad made here must not report once the
    // test is over.
    std::shared_ptr<Ad> make(Format format, const std::string& unit = "unit") {
        auto ad = std::make_shared<Ad>(format, unit);
        ad_network::Events& events = ad->events;
        events.loaded = [this] { heard.emplace_back("loaded"); };
        events.opened = [this] { heard.emplace_back("opened"); };
        events.impression = [this] { heard.emplace_back("impression"); };
        events.clicked = [this] { heard.emplace_back("clicked"); };
        events.closed = [this] { heard.emplace_back("closed"); };
        events.failed_to_load = [this](const std::string& error) { heard.push_back("failed to load: " + error); };
        events.failed_to_show = [this](const std::string& error) { heard.push_back("failed to show: " + error); };
        events.paid = [this](std::int64_t value, const std::string& currency) {
            heard.push_back("paid " + std::to_string(value) + ' ' + currency);
        };
        return ad;
    }

    // Takes an ad through its load and forgets the events so far, so that a test's expected list
    // begins with the show.
    std::shared_ptr<Ad> loaded(Format format) {
        auto ad = make(format);
        ad->load({});
        run_posted();
        heard.clear();
        return ad;
    }

    Stage stage;
    std::vector<std::string> heard;
};

TEST_F(AdNetwork, AVideoCanBeShownOnceAndPaysOnlyWhenWatched) {
    const auto ad = make(Format::Rewarded);
    ad->load({});
    EXPECT_FALSE(ad->can_show());
    EXPECT_THAT(heard, IsEmpty()) << "a load reports in a later dispatcher step";
    run_posted();
    EXPECT_THAT(heard, ElementsAre("loaded"));
    ASSERT_TRUE(ad->can_show());

    int rewards = 0;
    ad->show([&](int amount) { rewards += amount; });
    EXPECT_FALSE(ad->can_show());
    EXPECT_EQ(stage.on_screen, ad);
    // The tenfold amount tells the two callbacks apart: had this second show paid, the sum would
    // be 10 or 11 and not 1. It adds no event either, as the list below shows.
    ad->show([&](int amount) { rewards += 10 * amount; });
    ad->report_click();
    EXPECT_EQ(rewards, 0);
    // Both reports are made twice, and yet one reward is paid and one closing is heard.
    ad->report_watched();
    ad->report_watched();
    ad->report_closed();
    ad->report_closed();
    EXPECT_EQ(rewards, 1);
    EXPECT_THAT(heard, ElementsAre("loaded", "opened", "impression", "paid 0 USD", "clicked", "closed"));
}

TEST_F(AdNetwork, AVideoClosedEarlyPaysNothing) {
    const auto ad = loaded(Format::RewardedInterstitial);
    int rewards = 0;
    ad->show([&](int amount) { rewards += amount; });
    ad->report_closed();
    // The closing has settled the matter, so a report of watching that comes after it pays
    // nothing.
    ad->report_watched();
    EXPECT_EQ(rewards, 0);
    EXPECT_THAT(heard, ElementsAre("opened", "impression", "paid 0 USD", "closed"));
}

TEST_F(AdNetwork, ALoadThatCannotBeFilledSaysWhy) {
    struct Case {
        const char* unit;
        device::NetworkMode network;
        int campaigns;
        bool has_stage;
        const char* reason;
    };
    // Each case spoils one condition and keeps the others good, so the reason heard can come only
    // from that one. Having no campaigns and having no stage give the same reason.
    for (const Case& each : {Case{"", device::NetworkMode::On, 3, true, "no ad unit"},
                             Case{"unit", device::NetworkMode::Off, 3, true, "no network"},
                             Case{"unit", device::NetworkMode::On, 0, true, "no ad to fill"},
                             Case{"unit", device::NetworkMode::On, 3, false, "no ad to fill"}}) {
        SCOPED_TRACE(each.reason);
        // All three settings are made anew on each pass, so nothing carries over from the case
        // before.
        device::set_network_mode(each.network);
        stage.campaigns = each.campaigns;
        ad_network::set_stage(each.has_stage ? &stage : nullptr);
        heard.clear();

        const auto ad = make(Format::Interstitial, each.unit);
        ad->load({});
        run_posted();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_THAT(heard[0], testing::StartsWith("failed to load: "));
        EXPECT_THAT(heard[0], testing::HasSubstr(each.reason));
        EXPECT_FALSE(ad->can_show());
        // Showing an ad that failed to load does nothing at all: no further event is heard and the
        // stage stays empty.
        ad->show();
        EXPECT_EQ(heard.size(), 1u);
        EXPECT_FALSE(stage.on_screen);
    }
}

TEST_F(AdNetwork, AShowThatFindsTheScreenTakenFailsAndSpendsTheAd) {
    // Both loads succeed, since a load does not need the screen to be free; the clash comes only
    // with the second show.
    const auto first = loaded(Format::Interstitial), second = loaded(Format::AppOpen);
    first->show();
    heard.clear();
    second->show();
    EXPECT_THAT(heard, ElementsAre(testing::StartsWith("failed to show: ")));
    // The refused ad is used up and needs another load, while the first stays on screen
    // undisturbed.
    EXPECT_FALSE(second->can_show());
    EXPECT_EQ(stage.on_screen, first);
}

TEST_F(AdNetwork, ABannerShowsItselfOnceLoadedUnlessHiddenFirst) {
    const auto banner = make(Format::Banner);
    banner->load({});
    // No show is called: running the posted work both reports the load and puts the banner on the
    // stage.
    run_posted();
    EXPECT_THAT(heard, ElementsAre("loaded", "impression", "paid 0 USD"));
    EXPECT_EQ(stage.on_screen, banner);
    banner->hide();
    EXPECT_FALSE(stage.on_screen);

    heard.clear();
    const auto hidden = make(Format::MediumRectangle);
    hidden->load({});
    // The hiding falls between the load and its report, and it silences the report too, so not
    // even "loaded" is heard.
    hidden->hide();
    run_posted();
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_FALSE(stage.on_screen);
    EXPECT_FALSE(hidden->can_show());
}

TEST_F(AdNetwork, CampaignsTakeTurnsAndWithConsentTappedOnesArePassedOver) {
    // Plays one ad from load to closing and returns the campaign it drew. The stage is emptied by
    // hand, so the next show finds the screen free.
    const auto shown = [&](bool tap) {
        const auto ad = loaded(Format::Interstitial);
        ad->show();
        if (tap) ad->report_click();
        ad->report_closed();
        stage.on_screen.reset();
        return ad->campaign();
    };
    EXPECT_EQ(shown(true), 0) << "without consent a tap is not remembered";
    EXPECT_EQ(shown(false), 1);
    EXPECT_EQ(shown(false), 2);

    // This form answers yes at once, which is why the consent can be checked straight after it is
    // shown.
    consent::set_form([](const consent::Answer& answer) { answer(true); });
    consent::show_form_if_required([](const std::string& error) { EXPECT_EQ(error, ""); });
    ASSERT_TRUE(consent::is_given());
    // The turn has come round to 0, which is shown again although it was tapped, because that tap
    // came before the consent.
    EXPECT_EQ(shown(false), 0);
    // This tap is remembered. The turns go on with 2 and 0, and then step over 1 to 2.
    EXPECT_EQ(shown(true), 1);
    EXPECT_EQ(shown(false), 2);
    EXPECT_EQ(shown(false), 0);
    EXPECT_EQ(shown(false), 2);
}

}  // namespace
}  // namespace holdover
