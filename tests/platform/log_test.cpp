#include "platform/log.h"

#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
}  // namespace holdover
