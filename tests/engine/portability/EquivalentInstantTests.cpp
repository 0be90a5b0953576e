#include "engine/portability/EquivalentInstant.hpp"
#include "tests/engine/system/TestSupport.hpp"

#include <cstdint>
#include <ctime>
#include <gtest/gtest.h>
#include <limits>

namespace Engine {
namespace {

constexpr std::int64_t Earliest32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Latest32 = std::numeric_limits<std::int32_t>::max();

std::tm Local(std::int64_t seconds) {
    const std::time_t instant = static_cast<std::time_t>(seconds);
    std::tm local{};
    ::localtime_r(&instant, &local);
    return local;
}

std::tm Utc(std::int64_t seconds) {
    const std::time_t instant = static_cast<std::time_t>(seconds);
    std::tm utc{};
    ::gmtime_r(&instant, &utc);
    return utc;
}

TEST(EquivalentInstant, KeepsAnInstantInsideTheRange) {
    for (const std::int64_t seconds : {Earliest32, std::int64_t{0}, std::int64_t{1'767'225'600}, Latest32})
        EXPECT_EQ(EquivalentInstant(seconds, Earliest32, Latest32), seconds);
}

// Outside a 32-bit range, the instant moves whole years to one with the same calendar: the same month,
// day, weekday and time of day, inside the range.
TEST(EquivalentInstant, MovesToAYearWithTheSameCalendar) {
    const std::int64_t instants[] = {
        2'147'483'648,   // 2038-01-19, the first second past 32 bits
        4'107'542'400,   // 2100-03-01, after a century that skips its leap day
        4'102'444'799,   // 2099-12-31 23:59:59
        253'402'300'799, // 9999-12-31 23:59:59, the last second of a date-time
        -62'135'596'800, // 0001-01-01, the first
        -2'208'988'800,  // 1900-01-01
        2'216'678'400,   // 2040-03-30, in a leap year
    };
    for (const std::int64_t seconds : instants) {
        const std::int64_t moved = EquivalentInstant(seconds, Earliest32, Latest32);
        EXPECT_GE(moved, Earliest32 + 86'400) << seconds;
        EXPECT_LE(moved, Latest32 - 86'400) << seconds;
        const std::tm before = Utc(seconds);
        const std::tm after = Utc(moved);
        EXPECT_EQ(after.tm_mon, before.tm_mon) << seconds;
        EXPECT_EQ(after.tm_mday, before.tm_mday) << seconds;
        EXPECT_EQ(after.tm_wday, before.tm_wday) << seconds;
        EXPECT_EQ(after.tm_yday, before.tm_yday) << seconds;
        EXPECT_EQ(after.tm_hour * 3600 + after.tm_min * 60 + after.tm_sec,
                  before.tm_hour * 3600 + before.tm_min * 60 + before.tm_sec)
            << seconds;
        EXPECT_EQ((seconds - moved) % (86'400 * 7), 0) << seconds;
    }
}

// A zone whose rules hold from 1996 on gives the moved instant the offset that a 64-bit time_t gives the
// original, daylight-saving time and the hours around its changes included.
TEST(EquivalentInstant, GivesLaterDatesTheirZonesOffset) {
    if (sizeof(std::time_t) < 8)
        GTEST_SKIP() << "the comparison needs a 64-bit time_t";
    const Testing::ScopedTimeZone zone("Europe/Berlin");
    // 2040-03-25 (the last Sunday in March), hour by hour, and a year of days in 2101.
    const std::int64_t changeDay = 2'216'246'400;
    for (std::int64_t hour = -6; hour <= 6; ++hour) {
        const std::int64_t seconds = changeDay + hour * 3600;
        EXPECT_EQ(Local(EquivalentInstant(seconds, Earliest32, Latest32)).tm_gmtoff, Local(seconds).tm_gmtoff)
            << seconds;
    }
    for (std::int64_t day = 0; day < 365; ++day) {
        const std::int64_t seconds = 4'133'980'800 + day * 86'400 + 12 * 3600;
        EXPECT_EQ(Local(EquivalentInstant(seconds, Earliest32, Latest32)).tm_gmtoff, Local(seconds).tm_gmtoff)
            << seconds;
    }
}

} // namespace
} // namespace Engine
