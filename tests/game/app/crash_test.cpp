// The playtest program shops and wins a level, and is killed or runs out of disk on the way.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/random.h"
#include "game/state/campaign.h"
#include "game/state/save_data.h"
#include "support/effort.h"
#include "support/temp_folder.h"

namespace holdover {
namespace {

using Keys = UpgradepageState;
using Seconds = std::chrono::duration<double>;

constexpr int kFortune = 1'000'000;
// Each kill may cost a life, and the shop has only so much.
constexpr int kKillsOnOneSave = 5;

struct Trip {
    const char* menu;
    // To the shop, through it, and into the newest level. A number is a wait.
    std::vector<std::string> taps;
};

const Trip kCanvasTrip{"canvas",
                       {"1",
                        "ShowLevelSelectionPage",
                        "ShowUpgradePage",
                        "ShowSniperset",
                        "ItemUpgradepurchase0",
                        "ItemUpgradepurchase1",
                        "Nextclicked",
                        "BuyItem",
                        "ItemUpgradepurchase2",
                        "ShowAssaultset",
                        "Nextclicked",
                        "BuyItem",
                        "ItemUpgradepurchase0",
                        "ShowMeleeset",
                        "BuyItem1",
                        "ShowArmorset",
                        "BuyItem",
                        "Nextclicked",
                        "BuyItem",
                        "GotoIngame"}};
const Trip kWorldTrip{
    "world", {"7",        "Contract",    "5",        "Upgradesniper",  "5",          "Ammoupgrade", "Scopeupgrade",
              "NextBtn",  "Buy",         "Buy",      "Silenceupgrade", "Assaultbtn", "NextBtn",     "Buy",
              "Buy",      "Ammoupgrade", "Meleebtn", "Itembuybtn2",    "Bodyarmor",  "Armorbuy",    "ArmorNextBtn",
              "Armorbuy", "Startmission"}};

// What a save says, in coins.
struct Books {
    int balance = 0, goods = 0, rewards = 0;
};

template <class Items>
int worth_of(const char* key, const Items& items) {
    int worth = 0;
    for (int index = 0; index < std::ssize(items); ++index) worth += owns_item(key, index) ? items[index].price : 0;
    return worth;
}

int worth_of(const gear::Gun& gun) {
    int worth = gun.index() > 0 && gear::owns(gun) ? gun.price : 0;
    for (const auto line : {gear::Upgrade::Magazine, gear::Upgrade::Scope, gear::Upgrade::Silencer})
        for (int level = 0; level < gear::level_of(gun, line); ++level) worth += gun.steps(line)[level].cost;
    return worth;
}

Books books_in(const std::string& folder) {
    save::open(folder);
    Books books{
        .balance = coins(),
        .goods = worth_of(Keys::Armorunlocked, gear::armours()) + worth_of(Keys::Meleeunlocked, gear::melee_weapons())};
    for (int number = 1; number <= 2 * gear::kGunsPerKind; ++number) books.goods += worth_of(gear::gun(number));
    for (int level = 1; level < campaign::highest_unlocked(); ++level)
        books.rewards += campaign::level_info(level).reward;
    save::close();
    return books;
}

class Crash : public testing::TestWithParam<Trip> {
protected:
    Crash() {
        std::string script = "until Menu 20\n";
        for (const std::string& tap : GetParam().taps)
            script += std::isdigit(tap[0]) ? "wait " + tap + "\n" : "tap " + tap + "\nwait 1.2\n";
        folder.write("script", script + "autoplay 200\nwait 2\n");
        start_afresh();
    }

    void start_afresh() {
        std::filesystem::remove_all(data);
        save::open(data);
        save::set_int(Keys::Earnedcash, kFortune);
        // Past the lessons, and with no daily bonus left to muddle the books.
        save::set_string(PremenuState::Isshown, "true");
        save::set_int("DayKey", 8);
        save::close();
        books = {.balance = kFortune};
    }

    pid_t launch(rlim_t longest_file = RLIM_INFINITY) {
        const std::string program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("playtest");
        const pid_t child = fork();
        if (child != 0) return child;
        dup2(open((folder / "script").c_str(), O_RDONLY), STDIN_FILENO);
        dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
        const rlimit limit{longest_file, longest_file};
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, SIG_IGN);
        execl(program.c_str(), "playtest", "--data-dir", data.c_str(), "--menu", GetParam().menu, "--network", "off",
              "--now", "2027-01-31T12:00:00", nullptr);
        _exit(127);
    }

    // Returns once the game has written to its journal that often, or has ended, with the count. The kernel stops the
    // game at each write, so that it gets no further than the last.
    int await_writes(pid_t game, int wanted) {
        const int watcher = inotify_init1(IN_CLOEXEC);
        fcntl(watcher, F_SETFL, O_ASYNC | O_NONBLOCK);
        fcntl(watcher, F_SETOWN, game);
        fcntl(watcher, F_SETSIG, SIGSTOP);
        inotify_add_watch(watcher, data.c_str(), IN_MODIFY);
        int writes = 0;
        siginfo_t change{};
        while (waitid(P_PID, game, &change, WEXITED | WSTOPPED | WNOWAIT) == 0 && change.si_code == CLD_STOPPED) {
            alignas(inotify_event) char events[4096];
            const std::string_view news(events, std::max<ssize_t>(read(watcher, events, sizeof events), 0));
            if (news.find("save.db-wal") != news.npos && ++writes == wanted) break;
            kill(game, SIGCONT);
        }
        close(watcher);
        return writes;
    }

    static int status_of(pid_t game) {
        int status = 0;
        waitpid(game, &status, 0);
        return status;
    }

    // On a copy, so that it is the game that meets whatever was left behind.
    void audit() {
        const TempFolder copy;
        std::filesystem::copy(data, copy.path());
        const Books before = std::exchange(books, books_in(copy.path()));
        EXPECT_FALSE(std::filesystem::exists(copy / "save.db.damaged-1"));
        EXPECT_EQ(books.balance + books.goods, kFortune + books.rewards);
        EXPECT_GE(books.goods, before.goods);
        EXPECT_GE(books.rewards, before.rewards);
    }

    TempFolder folder;
    const std::string data = folder / "data";
    Books books;
};

// Kills by the clock mostly fall between saves, so every other one is timed to fall into a write.
TEST_P(Crash, CoinsAndGoodsAgreeAfterEveryKill) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t undisturbed = launch();
    const int writes = await_writes(undisturbed, INT_MAX);
    const Seconds length = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(status_of(undisturbed), 0);
    audit();
    ASSERT_GT(books.goods, 20'000);
    ASSERT_GT(books.rewards, 0);

    random::Stream chance(GetParam().taps.size());
    for (int kills = 0, runs = 0; kills < short_or_long(6, 100) && !HasFailure(); ++runs) {
        if (runs % kKillsOnOneSave == 0) start_afresh();
        const pid_t game = launch();
        if (runs % 2 == 0)
            await_writes(game, 1 + static_cast<int>(chance.next() % writes));
        else
            std::this_thread::sleep_for(length * chance.real());
        kill(game, SIGKILL);
        const int status = status_of(game);
        ASSERT_TRUE(status == 0 || WTERMSIG(status) == SIGKILL) << status;
        kills += status != 0;
        audit();
    }
}

TEST_P(Crash, AFullDiskLosesNothingThatWasSaved) {
    // It fills up in the middle of the shopping, then has room for less than a page, then for nothing.
    for (const rlim_t room : {48 << 10, 2 << 10, 0}) {
        const int balance = books.balance;
        EXPECT_EQ(status_of(launch(room)), 0);
        audit();
        EXPECT_EQ(books.balance != balance, room == 48 << 10) << room;
    }
}

INSTANTIATE_TEST_SUITE_P(Menus, Crash, testing::Values(kCanvasTrip, kWorldTrip),
                         [](const auto& test) { return test.param.menu; });

}  // namespace
}  // namespace holdover
