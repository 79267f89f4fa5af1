// The bot plays the campaign from a fresh save, or one level of it, and prints how each level went.
#include <fmt/core.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "campaign/menu_walk.h"
#include "engine/core/fault.h"
#include "engine/core/text.h"
#include "game/state/campaign.h"
#include "game/state/save_data.h"
#include "platform/log.h"
#include "playtest/attempt.h"
#include "playtest/driver.h"
#include "support/temp_folder.h"

namespace holdover {
namespace {

// The wall clock's time at launch, so that runs made on different days play alike.
constexpr const char* kLaunchTime = "2027-01-31T12:00:00";

// What the command line asks of a run. The handlers from flags_of write into it while the settings
// are read, and run takes it unchanged after that.
struct Plan {
    int seed = 1;
    // Empty means the whole campaign, lessons first.
    std::optional<int> only_level;
    bool shops = true;
    // Knives and grenades that every level starts with at least.
    int kit = 0;
    Conduct conduct = Conduct::Play;
};

// The handlers keep references to the plan, so it must outlive the flags. A handler stores what it
// read and returns whether that value will do.
std::vector<Flag> flags_of(Plan& plan) {
    const auto conduct = [&plan](Conduct chosen) {
        // Copies the choice, since the parameter is gone by the time the handler runs. The
        // assignment gives back the value just stored, so the result is true.
        return [&plan, chosen](const std::string&) { return (plan.conduct = chosen) == chosen; };
    };
    // Text that to_int cannot read becomes -1 for the seed and the kit and so fails their test,
    // while 0 passes.
    return {
        {"--seed", "N", "Fixes the random numbers",
         [&](const std::string& text) { return (plan.seed = to_int(text).value_or(-1)) >= 0; }},
        {"--level", "N", "Play only this level, with the gear the campaign has paid for by then",
         [&](const std::string& text) {
             // An empty optional compares as less than any number, so unreadable text fails the
             // lower bound and needs no test of its own.
             plan.only_level = to_int(text);
             return plan.only_level >= 1 && plan.only_level <= campaign::kLevelCount;
         }},
        {"--starting-gear", "", "Buy nothing", [&](const std::string&) { return !(plan.shops = false); }},
        {"--kit", "N", "Start every level with at least N knives and N grenades, for the bot to throw",
         [&](const std::string& text) { return (plan.kit = to_int(text).value_or(-1)) >= 0; }},
        {"--alerted", "", "Raise the alert at the start of every mission that is not silent",
         conduct(Conduct::PlayAlerted)},
        {"--idle", "", "Do nothing after the briefing", conduct(Conduct::Idle)},
    };
}

// Prints the level's line; true if it was won without a fault.
bool play(Driver& driver, int level, Conduct conduct) {
    // In the order of Attempt::Outcome, whose value is the index below: Won is 0, Lost 1 and Stuck
    // 2.
    constexpr const char* kOutcomes[] = {"won", "LOST", "STUCK"};
    // The stock has to be read before the attempt, because throws are counted as what is missing
    // afterwards: 5 knives before and 3 after print as 2 of 5.
    const int knives = save::get_int(UpgradepageState::Knifesavailable);
    const int grenades = save::get_int(UpgradepageState::Bombsavailable);
    const Attempt attempt = attempt_level(driver, conduct);
    driver.step();
    // Left out when the level began with nothing to throw.
    const std::string throws = knives + grenades == 0
                                   ? ""
                                   : fmt::format("  threw {} of {} knives, {} of {} grenades",
                                                 knives - save::get_int(UpgradepageState::Knifesavailable), knives,
                                                 grenades - save::get_int(UpgradepageState::Bombsavailable), grenades);
    fmt::print(
        "{:3} {:<18} {:<5} time {:3} of {:3}  kills {:2}  damage {:3.0f}  health {:3.0f}  armour {:2.0f}  coins "
        "{:5}{}{}\n",
        level, campaign::level_info(level).location, kOutcomes[static_cast<int>(attempt.outcome)], attempt.seconds_used,
        attempt.time_limit, attempt.kills, attempt.damage_taken, attempt.health, attempt.armour, coins(), throws,
        fault_count() > 0 ? "  FAULT" : "");
    // A redirected stdout is buffered in blocks, so without the flush a line could stay unseen
    // long after its level ended.
    std::fflush(stdout);
    return attempt.outcome == Attempt::Outcome::Won && fault_count() == 0;
}

// Tops the stock up without ever lowering it: with a kit of 5, 2 knives become 5 and 7 grenades
// stay 7. It is repeated before each level started from the menu, since the last one may have used
// some up.
void hand_out_kit(const Plan& plan) {
    if (plan.kit == 0) return;
    for (const char* key : {UpgradepageState::Knifesavailable, UpgradepageState::Bombsavailable})
        save::set_int(key, std::max(save::get_int(key), plan.kit));
}

bool play_from_menu(Driver& driver, int level, const Plan& plan) {
    MenuWalk menu(driver);
    menu.go_to_weapons_page(level);
    for (const campaign::Purchase& purchase : campaign::shopping_list())
        if (plan.shops && purchase.level == level) menu.buy(purchase);
    // Comes after the purchases, so that medikits are paid for from what those leave.
    if (plan.shops) menu.restock_medikits();
    hand_out_kit(plan);
    menu.start_level();
    return play(driver, level, plan.conduct);
}

// Takes one of three ways. One level with shops is given to the driver to open; one level without
// them goes through the menu on a save that has it unlocked; otherwise the lessons and then the
// levels are played in order.
bool run(const Plan& plan, DriverOptions options) {
    options.seed = plan.seed;
    // attempt_level raises the alert with a key press, which needs the development keys.
    options.settings.dev_keys = plan.conduct == Conduct::PlayAlerted;
    if (plan.only_level && plan.shops)
        options.level = plan.only_level;
    else if (plan.only_level)
        options.saves = {{UpgradepageState::Levelsunlocked, std::to_string(*plan.only_level)},
                         {PremenuState::Isshown, "true"}};
    // A level opened by the driver does not pass through hand_out_kit, so its kit has to be in the
    // save from the start.
    if (options.level && plan.kit > 0)
        for (const char* key : {UpgradepageState::Knifesavailable, UpgradepageState::Bombsavailable})
            options.saves.emplace_back(key, std::to_string(plan.kit));

    Driver driver(options);
    if (options.level) return play(driver, *options.level, plan.conduct);
    if (plan.only_level) return play_from_menu(driver, *plan.only_level, plan);

    MenuWalk(driver).take_lessons();
    // The first level that is not won, or that shows a fault, ends the run.
    for (int level = 1; level <= campaign::kLevelCount; ++level)
        if (!play_from_menu(driver, level, plan)) return false;
    return true;
}

}  // namespace
}  // namespace holdover

int main(int argc, char** argv) try {
    using namespace holdover;

    // Stands in for the data folder, so that the player's own save is never touched.
    const TempFolder scratch("holdover-campaign");
    Plan plan;
    DriverOptions options{.settings = {.data_dir = scratch.path(), .network = device::NetworkMode::Off},
                          .now = wall_clock::parse(kLaunchTime)};
    if (const auto exit_code = read_settings(argc, argv, options.settings, flags_of(plan))) return *exit_code;
    // Tested after the flags are read, because they can change the settings and with them the
    // folder.
    if (std::filesystem::exists(std::filesystem::path(options.settings.data_dir) / "save.db"))
        throw DriverError("the campaign starts from a fresh save, and " + options.settings.data_dir + " holds one");
    return run(plan, options) ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    holdover::log::alarm("{}", error.what());
    return EXIT_FAILURE;
}
