/*
 * Walks the menu by taps from the launch or a result screen to the start of a level, shopping on
 * the way. Public steps are built on press, which clears popups before it taps and gives the page
 * time to change afterwards. The coin balance serves as proof that a purchase went through. An
 * unmet expectation ends the walk with a DriverError that names the current scene.
 */
#include "campaign/menu_walk.h"

#include <fmt/core.h>

#include "engine/scene/scene.h"
#include "game/services/overlay.h"
#include "game/state/campaign.h"
#include "game/state/lives.h"
#include "game/state/save_data.h"
#include "playtest/bot.h"
#include "playtest/driver.h"

namespace holdover {
namespace {

constexpr float kPageTime = 0.5f;
constexpr float kMenuEntranceTime = 2;
constexpr float kLongestWait = 60;
constexpr float kLongestLesson = 240;

void require(bool condition, const std::string& failure) {
    if (!condition) throw DriverError(fmt::format("{} (in scene {})", failure, scene::name()));
}

}  // namespace

void MenuWalk::take_lessons() {
    reach_menu();
    press("StartTutorial");
    // Bot::play returns nothing at its time limit, which fails the check; any time at all, even
    // zero seconds, counts as finished.
    for (const char* lesson : {"Helplevel1", "Helplevel2"})
        require(driver_.until(lesson, kLongestWait) && Bot(driver_).play(kLongestLesson),
                fmt::format("{} was not finished", lesson));
}

void MenuWalk::go_to_weapons_page(int level) {
    reach_menu();
    // After a level the menu opens on the level page.
    if (!driver_.can_tap("ShowUpgradePage")) press("ShowLevelSelectionPage");
    press("ShowUpgradePage");
    // The level is not chosen here: the menu has to have selected it by itself.
    require(LevelselectionState::Selectedlevel == level, fmt::format("the menu did not offer level {}", level));
    clear_screen();
    if (driver_.can_tap("CloseUpgradepopup")) press("CloseUpgradepopup");
}

void MenuWalk::buy(const campaign::Purchase& purchase) {
    // Gun number 0 marks a purchase of armour.
    if (purchase.gun_number == 0) {
        press("ShowArmorset");
        turn_to(purchase.armour);
    } else {
        const gear::Gun& gun = gear::gun(purchase.gun_number);
        press(gun.kind() == gear::GunKind::Sniper ? "ShowSniperset" : "ShowAssaultset");
        turn_to(gun.index());
    }
    const int before = coins();
    press(purchase.upgrade ? fmt::format("ItemUpgradepurchase{}", static_cast<int>(*purchase.upgrade)) : "BuyItem");
    // A tap does not tell whether the shop accepted it, so a balance that has not fallen counts as
    // a refusal.
    require(coins() < before, fmt::format("{} coins did not pay for a purchase of level {}", before, purchase.level));
}

void MenuWalk::restock_medikits() {
    constexpr int kEnough = 2;
    // With one medikit and the price in hand it buys one; with two, or too few coins, it does
    // nothing.
    if (save::get_int(gear::kMedikits.stock_key) >= kEnough || coins() < gear::kMedikits.prices[0]) return;
    for (const char* button : {"ShowMeleeset", "ShowMedikitpage", "BuyItem0", "HidePage"}) press(button);
}

void MenuWalk::start_level() {
    driver_.until([] { return saved_lives() > 0; }, CountTimer::TimeToGetLife + 1);
    press("GotoIngame");
}

void MenuWalk::reach_menu() {
    if (scene::name() == "Levelcomplete") Bot(driver_).play(kLongestWait);
    // Counts only the waits of 0.5, so it gives up after 120 rounds, however long the clearing
    // took.
    for (float waited = 0; scene::name() != "Menu"; waited += kPageTime) {
        require(waited < kLongestWait, "the menu did not open");
        clear_screen();
        driver_.wait(kPageTime);
    }
    driver_.wait(kMenuEntranceTime);
    clear_screen();
}

void MenuWalk::clear_screen() {
    for (float waited = 0; Overlay::is_any_open(); waited += kPageTime) {
        require(waited < kLongestWait, "a popup would not close");
        Bot(driver_).close_overlay();
        driver_.wait(kPageTime);
    }
}

// A popup that opens under the finger takes the touch, so the button is then pressed again if it is still there.
void MenuWalk::press(std::string_view button) {
    clear_screen();
    const int before = coins();
    driver_.tap(button);
    // A popup may also open because the press worked. Fewer coins show that it did, and then a
    // second press would buy twice.
    const bool intercepted = Overlay::is_any_open() && coins() == before;
    driver_.wait(kPageTime);
    if (!intercepted) return;
    clear_screen();
    if (driver_.can_tap(button)) press(button);
}

void MenuWalk::turn_to(int index) {
    // Goes back to the first item, then forward: index 2 takes two presses of Nextclicked. Popups
    // are cleared before each test, as one in front of the button would look like the start of the
    // row.
    for (clear_screen(); driver_.can_tap("Prevclicked"); clear_screen()) press("Prevclicked");
    for (int step = 0; step < index; ++step) press("Nextclicked");
}

}  // namespace holdover
