/*
 * Runs the save store against real files in a temporary folder and checks what is left after a
 * reopening, a kill, a damaged file, a full disk, a read-only folder or a rival process. The store
 * is one per process, so the fixture closes it after each test, and reopen() is how a test reads
 * back what reached the file. Scenes that end in a kill or an _exit are played in a child process,
 * and the parent then opens the same folder to judge the result.
 */
#include "platform/save_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>

#include "support/temp_folder.h"

namespace holdover {
namespace {

using testing::ExitedWithCode;
using testing::KilledBySignal;

class SaveStore : public testing::Test {
protected:
    void TearDown() override { save::close(); }

    void reopen() { save::open(folder.path()); }

    void store_coins(int coins) {
        reopen();
        save::set_int("coins", coins);
        save::close();
    }

    // No file can grow beyond this, as on a full disk.
    static void limit_files_to(rlim_t bytes) {
        // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // leaves the write to fail with an error the store can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // The hard limit stays unlimited, so a later call with RLIM_INFINITY can raise the soft
        // one again.
        const rlimit limit{bytes, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
    }

    TempFolder folder;
};

TEST_F(SaveStore, ValuesKeepTheirTypesAcrossRuns) {
    const std::string odd_folder = folder / "100% sure?#";
    // The length is given because a zero byte sits inside the text, where a plain literal would
    // end.
    const std::string odd_text("it's\0\xff", 6);
    save::open(odd_folder);
    save::set_int("lowest", INT_MIN);
    save::set_string("digits", "000100");
    save::set_string("odd", odd_text);
    save::set_string("empty", "");
    save::set_int("gone", 1);
    ASSERT_TRUE(save::commit());
    // No commit follows, yet the removal must hold after the next open(), which comes while this
    // store is still open.
    save::remove("gone");

    save::open(odd_folder);
    EXPECT_EQ(save::get_int("lowest"), INT_MIN);
    EXPECT_EQ(save::get_string("digits"), "000100");
    EXPECT_EQ(save::get_string("odd"), odd_text);
    EXPECT_EQ(save::get_string("empty", "fallback"), "");
    EXPECT_FALSE(save::has("gone"));
    // A value read as the other type gives the fallback: "000100" is not turned into 100.
    EXPECT_EQ(save::get_int("digits", 7), 7);
    EXPECT_EQ(save::get_string("lowest", "fallback"), "fallback");
}

TEST_F(SaveStore, AKillKeepsWhatWasCommittedAndNothingElse) {
    const auto play = [&] {
        reopen();
        save::set_int("coins", 100);
        save::commit();
        save::set_int("coins", 0);
        raise(SIGKILL);
    };
    EXPECT_EXIT(play(), KilledBySignal(SIGKILL), "");

    // It is still only in the journal, and must be found there even on a full disk.
    limit_files_to(0);
    reopen();
    limit_files_to(RLIM_INFINITY);
    EXPECT_EQ(save::get_int("coins"), 100);
}

TEST_F(SaveStore, CoinsAndGoodsAgreeWheneverTheGameIsKilled) {
    constexpr int kKills = 200;
    for (int round = 0; round < kKills; ++round) {
        // Half the countdowns start at the first commit, or a slow machine would spend them all on opening the file.
        const bool warms_up = round % 2 == 1;
        const pid_t shopper = fork();
        ASSERT_GE(shopper, 0);
        if (shopper == 0) {
            reopen();
            for (int bought = 0;; save::commit()) {
                // The first pass counts to 1 and commits; the second counts to 2 and stops here,
                // with one purchase saved.
                if (warms_up && ++bought == 2) raise(SIGSTOP);
                save::set_int("coins", save::get_int("coins") - 3);
                save::set_int("goods", save::get_int("goods") + 1);
            }
        }
        if (warms_up) {
            // WUNTRACED makes the wait return when the child stops, not just when it ends.
            waitpid(shopper, nullptr, WUNTRACED);
            kill(shopper, SIGCONT);
        }
        // The delay grows from 0 to 199 * 50 = 9950 microseconds, so the kills fall at different
        // moments.
        usleep(round * 50);
        kill(shopper, SIGKILL);
        waitpid(shopper, nullptr, 0);

        reopen();
        ASSERT_EQ(save::get_int("coins"), -3 * save::get_int("goods")) << "after kill " << round;
        save::close();
    }
    reopen();
    // Without this, a store that saved nothing would pass each round as 0 == -3 * 0.
    EXPECT_GT(save::get_int("goods"), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "save.db.damaged-1"));
}

TEST_F(SaveStore, DamagedFilesAreSetAsideAndTheGameStartsFresh) {
    store_coins(5);
    const std::string good = folder.read("save.db");
    // Three kinds of damage: no database at all, one cut in half, and one of about the right
    // length whose second half is overwritten.
    const std::string damaged[] = {std::string(5000, 'x'), good.substr(0, good.size() / 2),
                                   good.substr(0, good.size() / 2) + std::string(good.size() / 2, '\xff')};
    int number = 0;
    for (const std::string& content : damaged) {
        const std::string aside = "save.db.damaged-" + std::to_string(++number);
        SCOPED_TRACE(aside);
        folder.write("save.db", content);
        testing::internal::CaptureStderr();
        reopen();
        EXPECT_NE(testing::internal::GetCapturedStderr().find(aside), std::string::npos);
        EXPECT_FALSE(save::has("coins"));
        EXPECT_EQ(folder.read(aside), content);

        store_coins(number);
        reopen();
        EXPECT_EQ(save::get_int("coins"), number);
        save::close();
    }
}

TEST_F(SaveStore, AFullDiskKeepsTheLastSaveAndCatchesUpLater) {
    store_coins(5);
    const auto play_on_full_disk = [&] {
        reopen();
        // Leaves room for the message, which the test framework keeps in a file.
        limit_files_to(1000);
        save::set_int("coins", 6);
        _exit(!save::commit() && save::get_int("coins") == 6 ? 0 : 1);
    };
    EXPECT_EXIT(play_on_full_disk(), ExitedWithCode(0), "cannot save");

    limit_files_to(0);
    reopen();
    // The results are judged after the limit is lifted, since a failing expectation prints its
    // message at once.
    const int loaded = save::get_int("coins");
    save::set_int("coins", 7);
    const bool committed = save::commit();
    limit_files_to(RLIM_INFINITY);
    std::clearerr(stderr);
    EXPECT_EQ(loaded, 5);
    EXPECT_FALSE(committed);

    // The store was not reopened, so the 7 refused before is still pending and goes out now.
    EXPECT_TRUE(save::commit());
    reopen();
    EXPECT_EQ(save::get_int("coins"), 7);
}

TEST_F(SaveStore, AReadOnlyFolderIsReadAndLeftAlone) {
    store_coins(5);
    const std::string before = folder.read("save.db");
    chmod((folder / "save.db").c_str(), 0444);
    chmod(folder.path().c_str(), 0555);
    const auto play = [&] {
        constexpr uid_t kNobody = 65534;
        // File modes do not hold root back, so root first becomes another user. Status 2 sets a
        // failure to do so apart from a wrong result.
        if (geteuid() == 0 && setuid(kNobody) != 0) _exit(2);
        reopen();
        const bool loaded = save::get_int("coins") == 5;
        save::set_int("coins", 6);
        _exit(loaded && !save::commit() && save::get_int("coins") == 6 ? 0 : 1);
    };
    EXPECT_EXIT(play(), ExitedWithCode(0), "cannot save");
    EXPECT_EQ(folder.read("save.db"), before);
}

TEST_F(SaveStore, ASecondInstanceReadsButNeverWrites) {
    store_coins(5);
    int first_has_opened[2];
    ASSERT_EQ(pipe(first_has_opened), 0);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        reopen();
        save::set_int("coins", 6);
        save::commit();
        close(first_has_opened[1]);
        for (;;) pause();
    }
    // The read below ends once no writing end is open; with this one kept, it would wait for ever.
    close(first_has_opened[1]);
    char nothing = 0;
    EXPECT_EQ(read(first_has_opened[0], &nothing, 1), 0);

    reopen();
    EXPECT_EQ(save::get_int("coins"), 6);
    save::set_int("coins", 0);
    EXPECT_FALSE(save::commit());
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);

    reopen();
    EXPECT_EQ(save::get_int("coins"), 6);
}

}  // namespace
}  // namespace holdover
