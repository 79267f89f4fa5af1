/*
 * Supplies the base fixture of the game tests: it puts the class-wide state back, prepares the
 * launch settings, starts the game and looks up objects in it. The constructor fills in the setup,
 * a test may then change it, and one of the opening calls hands it to the driver. There is one
 * launch per test, and the teardown closes the game before it compares the number of faults with
 * what the test expected.
 */
#include "game/support/game_test.h"

#include "engine/core/game_time.h"
#include "game/combat/cameras.h"
#include "game/combat/melee.h"
#include "game/combat/ui_control.h"
#include "game/combat/weapon_set.h"
#include "game/menu_canvas/equipment_pages.h"
#include "game/menu_canvas/melee_pages.h"
#include "game/menu_canvas/menuscript.h"
#include "game/menu_world/menupage.h"
#include "game/missions/leveltarget.h"
#include "game/missions/move_ai.h"
#include "game/missions/moveaiplayers.h"
#include "game/missions/vans.h"
#include "game/prototype/camera_rig.h"
#include "game/services/offers.h"
#include "game/services/popups/daily_bonus.h"
#include "game/state/facts.h"
#include "game/state/lives.h"
#include "game/state/result_screen.h"
#include "game/state/shared_state.h"
#include "game/state/ui_resolution_set.h"
#include "platform/device.h"

namespace holdover {
namespace {

// Every launch is on this day, so that what the date decides goes alike on every run.
constexpr const char* kLaunchTime = "2027-01-31T12:00:00";

// Each gun kind has its own set of these static values, so the reset has to be called once for
// every kind.
template <class Kind>
void forget_gun_stats() {
    GunStatsState<Kind>::Powervalue = GunStatsState<Kind>::Magazinesvalue = 0;
    GunStatsState<Kind>::Scopevalue = GunStatsState<Kind>::Silencevalue = 0;
}

}  // namespace

// A launch finds the class-wide state as the program starts it. The game keeps that state for the whole run on
// purpose (choices made in the menus, pages already seen, the level records), and tests set some of it by hand; a
// test process plays many launches, so each starts by putting it back.
void start_as_a_fresh_launch() {
    // A new static field that the game or a test changes needs a line in this function, or its
    // value leaks into whichever test runs next.
    device::cancel_quit();
    game_time::set_scale(1);

    UpgradepageState::Selectedsnipergun = UpgradepageState::Selectedassaultgun = 0;
    UpgradepageState::Isfromlevel = UpgradepageState::Isfromhelplevel = false;
    LevelselectionState::Selectedlevel = 1;
    LevelselectionState::Selectedthemenumber = 0;
    MeleepageState::Meleecountselected = 1;
    MeleeclickState::Clickcount = 0;
    LoadingState::Levelname.clear();
    // This is neither the won nor the lost outcome, so a result screen opened without choosing one
    // pays and counts nothing.
    ChecklevelstatusState::Showgroup = "Level";
    ChecklevelstatusState::Noofkilled = ChecklevelstatusState::Noofheadshots = 0;
    ChecklevelstatusState::remainingDuration = 0;
    ChecklevelstatusState::Totalaccuracy = ChecklevelstatusState::Totaltimebonus = 0;
    PausescreenState::Ismute = false;
    CheckforcanvasobjectsState::IsPopupopened = false;
    MoveAIState::Isattacking = MoveAIState::Isenemyseen = false;
    MoveAIState::Islevelcomplete = MoveAIState::Iskilledbyknife = false;
    PlayerState::Availableinitialhealth = PlayerState::Availablearmorhealth = 0;
    forget_gun_stats<Sniper>();
    forget_gun_stats<Weaponscript>();
    LeveltargetState::xmlDoc.reset();
    // Empties each list of skins but keeps the lists themselves, as their number is fixed
    // elsewhere.
    for (std::vector<int>& handed_out : MoveAI::_savedSkins) handed_out.clear();
    MoveAI::everyone.clear();
    Moveaiplayers::Isattack = false;
    Moveaiplayers::ChangeNumber = 0;

    Weaponmanager::Changedweaponnumber = 1;
    Weaponmanager::Assaultsilent = Weaponmanager::Snipersilent = 0;
    Camrotate::Diff = 0;
    UIcontrol::Issilentfire = UIcontrol::HealthAlertShowed = false;
    Melecam::randomnum = 0;
    Menuscript::Isseen = false;
    Armorscript::indexvalue = Packscript::indexvalue = Meleescript::indexvalue = 0;
    Granadesscript::indexvalue = Medikitscript::indexvalue = Ninjastarsscript::indexvalue = 0;
    DailyBonus::lasttime = 0;
    DailyBonus_QZ::dailyBonusOpened = false;
    MenuOffers::promotion_offered = false;
    MenuOffers::page_is_changing = false;
    MenuOffers::is_offering = false;
    MenuOffers::page_popup_is_open = false;
    // Not everything goes back to zero or false: these two flags start as true, as does the
    // stopped vehicle below, and the screen multiplier starts at 1, which stretches nothing.
    ControllerScript::controlsActive = ControllerScript::is_Cam_Restricted = true;
    Menupage::Previousscene = "Menu";
    Vehicle::Isstop = true;
    Leveltarget::Playerpos = {};
    Checklevelstatus::Cash = 0;
    CountTimer::NoOfLives = 0;
    EnergyscriptState::Energycount = 0;
    UIResolutionSet::Multiplier = 1;
    Facts::factOrder = 0;
}

// Measures the height of the tallest line of text in a rectangle, as the longest run of
// neighbouring rows that each hold some ink. Rows of ink 3 high, a gap and then 5 more give 5;
// without any ink the result is 0. The rectangle must lie within the picture, because it is not
// clipped here.
int tallest_ink_run(const frame::Picture& picture, const Rect& pixels) {
    // Letters are drawn light on darker panels; a pixel whose channels average above this is ink.
    constexpr int kLeastInk = 160;
    int tallest = 0;
    for (int y = pixels.y, run = 0; y < pixels.y + pixels.height; ++y) {
        bool ink = false;
        for (int x = pixels.x; x < pixels.x + pixels.width && !ink; ++x) {
            // The picture's rows are stored in the opposite order to y, so y 0 reads the last row,
            // with four bytes to a pixel.
            const std::uint8_t* rgba = &picture.rgba[4 * ((picture.height - 1 - y) * picture.width + x)];
            // Comparing the sum with 480 avoids a division: 200, 200 and 81 make ink, while three
            // channels of 160 do not.
            ink = rgba[0] + rgba[1] + rgba[2] > 3 * kLeastInk;
        }
        run = ink ? run + 1 : 0;
        tallest = std::max(tallest, run);
    }
    return tallest;
}

// The old state is cleared before anything else, so whatever a derived fixture or a test sets
// afterwards survives until the launch. Saves go to the test's own folder, the network is off and
// the clock starts at a fixed moment.
GameTest::GameTest() {
    start_as_a_fresh_launch();
    assets::overlay(HOLDOVER_TEST_ASSETS);
    setup.settings.data_dir = folder / "data";
    setup.settings.network = device::NetworkMode::Off;
    setup.now = wall_clock::parse(kLaunchTime);
}

void GameTest::TearDown() {
    // Closing the game first means that a fault raised on the way out is counted too. A test that
    // provokes faults sets the expected number beforehand.
    driver_.reset();
    EXPECT_EQ(fault_count(), expected_faults) << "the faults are listed above";
}

// Starts the game with the setup as it stands, so settings and saves must be filled in before this
// call. The opening functions below all end here, which is why a second one in the same test
// throws.
Driver& GameTest::launch() {
    if (driver_) throw DriverError("the game has been started already");
    return driver_.emplace(setup);
}

Driver& GameTest::open(const std::string& scene) {
    // Without the boot sequence the game begins directly in the given scene; a test that wants the
    // whole start calls launch itself.
    setup.boot = false;
    setup.settings.game.first_scene = scene;
    return launch();
}

// Takes only the objects, as the enclosing scene element is added here. The scene is written to
// the test's own folder, which then serves as the asset directory for the launch.
Driver& GameTest::open_xml(const std::string& objects) {
    folder.write("assets/scenes/Fixture.xml", "<scene>" + objects + "</scene>");
    setup.assets = folder / "assets";
    return open("Fixture");
}

// Inactive objects are found as well, and of several with the same name the first is returned. A
// missing name throws, so the test stops there with a message naming it.
Object& GameTest::object(std::string_view name) {
    const std::vector<ObjectRef> found = game().find(name);
    if (found.empty()) throw DriverError("there is no object named \"" + std::string(name) + '"');
    return *found.front();
}

}  // namespace holdover
