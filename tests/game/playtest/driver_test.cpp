/*
 * Checks the Driver that the other tests play through: which object a tap reaches, which texts
 * count as visible, what the random monkey touches, and that date and campaign setup follow the
 * run. Most rooms are built by open_room, which supplies a camera and macros for clickable targets
 * and buttons. Two small components record what reaches the game, ClickProbe the paths clicked and
 * TouchTally the ways touches end. Both write to static members that outlive a scene, so these are
 * cleared before a test relies on them.
 */
#include <map>
#include <set>

#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "game/state/campaign.h"
#include "game/state/gear.h"
#include "game/support/game_test.h"

namespace holdover {
namespace {

// Notes the path of its object when that is clicked, as a collider or as a button.
class ClickProbe : public Component {
public:
    static inline std::vector<std::string> clicked;

    // Registers the handler under the name that the button macro's action, ClickProbe.Click,
    // refers to. A collider target has no such action and gets on_click directly, so both kinds
    // end in the same list.
    void describe(Fields& f) override { f.handler("Click", this, &ClickProbe::on_click); }
    void on_click() override { clicked.push_back(object().path()); }
};

// Counts how the touches end: lifted or lost, after moving or in place.
class TouchTally : public Component {
public:
    static inline std::map<std::string, int> ends;

    void on_frame() override {
        for (const Touch& touch : input::all_touches()) {
            if (touch.phase == TouchPhase::Moved) moved_.insert(touch.finger);
            if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Cancelled) continue;
            // erase returns 1 if the finger had moved and forgets it in the same step, so a later
            // touch with the same finger number starts as not moved.
            const bool moved = moved_.erase(touch.finger) > 0;
            ++ends[std::string(touch.phase == TouchPhase::Ended ? "lifted" : "lost") +
                   (moved ? " moving" : " in place")];
        }
    }

private:
    std::set<int> moved_;
};

using Paths = std::vector<std::string>;

class DriverTest : public GameTest {
protected:
    DriverTest() { ClickProbe::clicked.clear(); }

    Driver& open_room(const std::string& objects) {
        // Has to come before open_xml, whose macros already use ClickProbe by name. The camera at
        // z -10 with a far plane of 50 sees no further than z 40, and it leaves out the UInew
        // layer; the tests below place objects around these limits.
        registry::add<ClickProbe>("ClickProbe");
        return open_xml(R"(
            <define name="target"><object name="{name}" position="{at}"><BoxCollider size="2 2 0.1"/><ClickProbe/></object></define>
            <define name="button"><object name="{name}" position="{at}">
              <Box size="200 100"/><Button action="ClickProbe.Click"/><ClickProbe/>
            </object></define>
            <object name="Camera" tag="MainCamera" position="0 0 -10">
              <Camera orthographic="true" size="4" far_plane="50" culling="all -UInew"/>
            </object>)" +
                        objects);
    }
};

// Each of the first four fails for one reason: inactive, off to the side at x 30, on a layer the
// camera skips, or behind Wall, which is nearer to the camera. Edge's target, spanning x 6.4 to
// 8.4, is the one left.
TEST_F(DriverTest, TapFindsTheReachableOneAmongEqualNames) {
    open_room(R"(
        <object name="Off" active="false"><call macro="target" name="Play now" at="0 3 0"/></object>
        <object name="Aside"><call macro="target" name="Play now" at="30 0 0"/></object>
        <object name="Unseen" layer="UInew"><call macro="target" name="Play now" at="-5 0 0"/></object>
        <object name="Hidden"><call macro="target" name="Play now" at="0 0 1"/></object>
        <call macro="target" name="Wall" at="0 0 0"/>
        <object name="Edge"><call macro="target" name="Play now" at="7.4 0 0"/></object>)");
    game().tap("Play now");
    EXPECT_EQ(ClickProbe::clicked, Paths{"Edge/Play now"});
}

TEST_F(DriverTest, TapGoesRoundWhatCoversAButtonOrRefuses) {
    // The popup covers x -220 to 220. Half spans 100 to 300, so its centre at 200 is covered and
    // the tap has to find the strip beyond 220. Whole lies entirely underneath, as does the world
    // target Beneath; Away is off the screen and Nothing does not exist.
    open_room(R"(
        <call macro="target" name="Beneath" at="0 0 0"/>
        <object name="Canvas"><Canvas/>
          <call macro="button" name="Half" at="200 0"/>
          <call macro="button" name="Whole" at="0 0"/>
          <call macro="button" name="Away" at="2000 0"/>
          <object name="Popup"><Box size="440 300"/><Image blocks="true"/></object>
        </object>)");
    game().tap("Half");
    for (const char* name : {"Whole", "Beneath", "Away", "Nothing"})
        EXPECT_THROW(game().tap(name), DriverError) << name;
    // The refused taps must not have clicked anything on the way to their errors.
    EXPECT_EQ(ClickProbe::clicked, Paths{"Canvas/Half"});
}

// Every text but two has a single reason to be hidden. With the camera at z -10, z 60 is beyond
// its far plane and z -20 is behind it.
TEST_F(DriverTest, TextsAreThoseAPlayerCanSee) {
    open_room(R"(
        <object><TextMesh text="in the world"/></object>
        <object active="false"><TextMesh text="inactive"/></object>
        <object><TextMesh text="disabled" enabled="false"/></object>
        <object><TextMesh text="faded" color="white/0"/></object>
        <object scale="0"><TextMesh text="shrunk"/></object>
        <object position="0 9 0"><TextMesh text="above"/></object>
        <object position="0 0 60"><TextMesh text="too far"/></object>
        <object position="0 0 -20"><TextMesh text="behind"/></object>
        <object layer="UInew"><TextMesh text="culled"/></object>
        <object><Canvas/>
          <object><Box size="100 40"/><Label text="on the canvas"/></object>
          <object position="0 900"><Box size="100 40"/><Label text="off the canvas"/></object>
        </object>)");
    EXPECT_EQ(game().texts(), (std::vector<std::string>{"in the world", "on the canvas"}));
}

// Only what is opaque hides: the vignette in front of the world and the ink at 0.8 over the page
// leave the texts readable. Wall at z 1 cuts off the text at z 2 but not the one at 0. Cover hides
// the page and the whole world, though not its own child, the ad.
TEST_F(DriverTest, TextsBehindAnOpaqueScreenAreLeftOut) {
    open_room(R"(
        <object position="0 0 2"><TextMesh text="far"/></object>
        <object name="Wall" position="0 0 1" active="false"><SpriteRenderer sprite="pictures/theme0" size="20 9"/></object>
        <object><TextMesh text="near"/></object>
        <object position="0 0 -1"><SpriteRenderer sprite="ui/vignette" size="20 9"/></object>
        <object><Canvas/>
          <object><Label text="page"/></object>
          <object><Image color="ink/0.8" blocks="true"/></object>
          <object name="Cover" active="false"><Image color="black"/><object><Label text="ad"/></object></object>
        </object>)");
    using Texts = std::vector<std::string>;
    EXPECT_EQ(game().texts(), (Texts{"far", "near", "page"}));
    object("Wall").set_active(true);
    EXPECT_EQ(game().texts(), (Texts{"near", "page"}));
    object("Cover").set_active(true);
    EXPECT_EQ(game().texts(), Texts{"ad"});
}

TEST_F(DriverTest, TheMonkeyTouchesEverythingButTheWayOut) {
    open_room(R"(
        <object name="Quitset"><call macro="target" name="Yesbutton" at="-3 2 0"/><call macro="target" name="Nobutton" at="3 2 0"/></object>
        <object name="ExitDialog"><Canvas/>
          <call macro="button" name="YesClick" at="-300 -200"/><call macro="button" name="NoClick" at="300 -200"/>
        </object>)");
    game().monkey(120);
    // The set drops repeated clicks and their order, leaving which targets were reached at all:
    // both ways to say no, neither way to say yes.
    EXPECT_EQ(std::set(ClickProbe::clicked.begin(), ClickProbe::clicked.end()),
              (std::set<std::string>{"Quitset/Nobutton", "ExitDialog/NoClick"}));

    // Once the game has quit there is nothing left to touch, and the monkey has to say so instead
    // of running on.
    device::quit();
    EXPECT_THROW(game().monkey(1), DriverError);
}

TEST_F(DriverTest, TheMonkeyLosesAFewFingersInsteadOfLiftingThem) {
    TouchTally::ends.clear();
    registry::add<TouchTally>("TouchTally");
    open_room(R"(<object name="Tally"><TouchTally/></object>)");
    game().monkey(120);
    auto& ends = TouchTally::ends;
    EXPECT_GT(ends["lost moving"], 0) << testing::PrintToString(ends);
    EXPECT_GT(ends["lost in place"], 0);
    // More than four lifted for each one lost means that under a fifth of the touches are lost. A
    // key that never came up reads as 0, since operator[] creates it.
    EXPECT_GT(ends["lifted moving"] + ends["lifted in place"], 4 * (ends["lost moving"] + ends["lost in place"]))
        << testing::PrintToString(ends);
}

TEST_F(DriverTest, TheDateAdvancesWithTheFrames) {
    open_room("").wait(90);
    // 90 s of frames read as exactly 1 min 30 s past twelve, which a clock taken from the machine
    // would not give.
    EXPECT_EQ(wall_clock::to_text(wall_clock::now()), "01/31/2027 12:01:30");
}

class DriverLevel : public GameTest, public testing::WithParamInterface<Options::Menu> {};

// Either form of the menu: the world menu's loadout puts back the first guns when it starts.
TEST_P(DriverLevel, StartsWithTheGunsTheCampaignHasBought) {
    constexpr int kLevel = 41;
    // A later purchase of the same kind overwrites the earlier one, so the map ends with the last
    // gun listed for each kind up to level 41. Upgrades and entries with gun number 0 are passed
    // over.
    std::map<gear::GunKind, int> bought;
    for (const campaign::Purchase& purchase : campaign::shopping_list())
        if (purchase.level <= kLevel && purchase.gun_number != 0 && !purchase.upgrade)
            bought[gear::gun(purchase.gun_number).kind()] = purchase.gun_number;
    // Makes sure the loop at the end has both kinds to compare; with an empty map it would pass
    // without checking anything.
    ASSERT_EQ(bought.size(), 2u);

    // The menu and level go into setup before launch, which starts the game from it.
    setup.settings.game.menu = GetParam();
    setup.level = kLevel;
    ASSERT_TRUE(launch().until(campaign::selected_scene(), 30));
    for (const auto& [kind, number] : bought) EXPECT_EQ(gear::equipped(kind).number, number);
}

INSTANTIATE_TEST_SUITE_P(BothMenus, DriverLevel, testing::Values(Options::Menu::Canvas, Options::Menu::World));

}  // namespace
}  // namespace holdover
