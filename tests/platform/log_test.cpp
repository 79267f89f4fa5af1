#include "platform/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "support/temp_folder.h"

namespace holdover {
namespace {

TEST(Log, StaysBoundedAndKeepsTheNewestLines) {
    const TempFolder folder;
    log::open(folder.path());
    for (int line = 0; line < 5000; ++line) log::info("line {} {}", line, std::string(1000, '.'));

    std::uintmax_t bytes = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder.path())) bytes += file.file_size();
    EXPECT_LE(bytes, 1u << 20);
    EXPECT_NE(folder.read("holdover.log").find("line 4999 "), std::string::npos);
}

TEST(Log, OnlyAlarmsReachTheTerminalEvenWithoutAFile) {
    testing::internal::CaptureStderr();
    log::open("/dev/null/nowhere");
    log::error("quiet");
    log::alarm("loud {}", "{}");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "holdover: loud {}\n");
}

// A line may quote a file or a server: nothing in it moves the terminal's cursor, changes its colours or splits the
// log.
TEST(Log, QuotedControlBytesAreWrittenOutAsEscapes) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain, with \\ and \"quotes\"", "plain, with \\ and \"quotes\""},
        {"red \x1b[31mtext\x1b[0m", "red \\x1b[31mtext\\x1b[0m"},
        {"two\nlines\r\tand a bell\a\x7f", "two\\x0alines\\x0d\\x09and a bell\\x07\\x7f"},
        {"caf\xc3\xa9, \xe2\x86\x92, \xf0\x9f\x8e\xaf", "caf\xc3\xa9, \xe2\x86\x92, \xf0\x9f\x8e\xaf"},
        // A C1 control as UTF-8 and as a lone byte, a lone continuation, an overlong slash and a cut sequence.
        {"\xc2\x9b"
         "2J \x9b"
         "2J \x80 \xc0\xaf \xe2\x86",
         "\\xc2\\x9b2J \\x9b2J \\x80 \\xc0\\xaf \\xe2\\x86"},
    };
    const TempFolder folder;
    log::open(folder.path());
    for (const auto& [said, shown] : cases) {
        testing::internal::CaptureStderr();
        log::alarm("{}", said);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "holdover: " + shown + "\n");
    }
    const std::string file = folder.read("holdover.log");
    EXPECT_EQ(std::ranges::count(file, '\n'), std::ssize(cases));
    EXPECT_NE(file.find(cases[2].second), std::string::npos) << file;
}

}  // namespace
}  // namespace holdover
