/*
 * Checks how date texts become seconds and back, what is refused, and that the current time is
 * local.
 */
#include "platform/wall_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace holdover {
namespace {

TEST(WallClock, ReadsBothFormsAndWritesOne) {
    // The month comes first: 2 January is one day of 86400 seconds, plus one second.
    EXPECT_EQ(wall_clock::parse("01/02/1970 00:00:01"), 86401);
    const auto leap_eve = wall_clock::parse("2028-02-28T23:59:59");
    ASSERT_TRUE(leap_eve);
    // A fraction of a second is cut off, not rounded up.
    EXPECT_EQ(wall_clock::to_text(*leap_eve + 0.9), "02/28/2028 23:59:59");
    EXPECT_EQ(wall_clock::to_text(*leap_eve + 1), "02/29/2028 00:00:00");
    EXPECT_EQ(wall_clock::parse(wall_clock::to_text(*leap_eve)), leap_eve);
}

TEST(WallClock, ReadsTheTwelveHourClock) {
    // Twelve AM is hour 0.
    EXPECT_EQ(wall_clock::parse("1/2/2027 12:05:00 AM"), wall_clock::parse("2027-01-02T00:05:00"));
    EXPECT_EQ(wall_clock::parse("1/2/2027 3:05:00 PM"), wall_clock::parse("2027-01-02T15:05:00"));
}

TEST(WallClock, RejectsWhatIsNotADate) {
    for (const char* text : {"", "soon", "02/29/2027 00:00:00", "13/01/2027 00:00:00", "01/01/2027 24:00:00",
                             "01/01/2027", "01/01/2027 00:00:00 PM", "2027-01-01T-1:00:00", "2027-00-01T00:00:00"})
        EXPECT_FALSE(wall_clock::parse(text)) << text;
}

TEST(WallClock, ShowsLocalTime) {
    // POSIX counts zones westwards, so -5 means five hours ahead of UTC.
    setenv("TZ", "EAST-5", 1);
    tzset();
    EXPECT_NEAR(wall_clock::now() - static_cast<double>(std::time(nullptr)), 5 * 3600, 60);
}

}  // namespace
}  // namespace holdover
