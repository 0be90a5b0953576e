#include "TestSupport.hpp"
#include "engine/system/DateTime.hpp"

#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace Engine {
namespace {

constexpr std::int64_t Second = TimeSpan::TicksPerSecond;
constexpr std::int64_t Day = TimeSpan::TicksPerDay;

struct CalendarCase {
    CalendarParts parts;
    std::int64_t ticks; // computed independently of this code
};

TEST(DateTimeCalendar, ConvertsBetweenCalendarFieldsAndTicksBothWays) {
    const CalendarCase cases[] = {
        {{1, 1, 1, 0, 0, 0, 0}, 0},
        {{1, 1, 2, 0, 0, 0, 0}, Day},
        {{1, 12, 31, 23, 59, 59, 999}, 365 * Day - 10'000},
        {{4, 2, 29, 0, 0, 0, 0}, (3 * 365 + 31 + 28) * Day},
        {{1600, 2, 29, 0, 0, 0, 0}, 504'645'984'000'000'000},
        {{1900, 3, 1, 0, 0, 0, 0}, 599'317'056'000'000'000},
        {{1970, 1, 1, 0, 0, 0, 0}, DateTime::UnixEpochTicks},
        {{2000, 2, 29, 0, 0, 0, 0}, 630'873'792'000'000'000},
        {{2024, 2, 29, 12, 34, 56, 789},
         638'447'616'000'000'000 + (12 * 3600 + 34 * 60 + 56) * Second + 7'890'000},
        {{2026, 12, 23, 10, 0, 0, 0}, 639'336'168'000'000'000},
        {{9999, 12, 31, 0, 0, 0, 0}, 3'155'378'112'000'000'000},
        {{9999, 12, 31, 23, 59, 59, 999}, DateTime::MaxTicks - 9'999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.parts.year << "-" << c.parts.month << "-" << c.parts.day);
        const DateTime value = DateTime::FromParts(c.parts, DateTimeKind::Utc);
        EXPECT_EQ(value.Ticks(), c.ticks);
        EXPECT_EQ(value.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(DateTime(c.ticks).Parts(), c.parts);
    }
}

TEST(DateTimeCalendar, ReadsEveryDayOfALeapYearBackAsTheSameFields) {
    const DateTime start = DateTime::FromParts({2024, 1, 1});
    int daysSeen = 0;
    for (DateTime day = start; day.Parts().year == 2024; day = day.AddDays(1)) {
        const CalendarParts parts = day.Parts();
        EXPECT_EQ(DateTime::FromParts(parts).Ticks(), day.Ticks());
        ++daysSeen;
    }
    EXPECT_EQ(daysSeen, 366);
}

TEST(DateTimeCalendar, RejectsFieldsOutsideTheirRanges) {
    const CalendarParts cases[] = {
        {0, 1, 1},
        {10000, 1, 1},
        {2024, 0, 1},
        {2024, 13, 1},
        {2024, 1, 0},
        {2024, 1, 32},
        {2024, 4, 31},
        {1900, 2, 29},
        {2023, 2, 29},
        {2024, 2, 30},
        {2024, 1, -1},
        {2024, 1, 1, 24},
        {2024, 1, 1, -1},
        {2024, 1, 1, 0, 60},
        {2024, 1, 1, 0, 0, 60},
        {2024, 1, 1, 0, 0, 0, 1000},
        {2024, 1, 1, 0, 0, 0, -1},
    };
    for (const auto& parts : cases) {
        SCOPED_TRACE(testing::Message()
                     << parts.year << "-" << parts.month << "-" << parts.day << " " << parts.hour << ":"
                     << parts.minute << ":" << parts.second << "." << parts.millisecond);
        EXPECT_THROW(DateTime::FromParts(parts), std::out_of_range);
    }
}

TEST(DateTimeTicks, RejectsTicksOutsideTheYearsOneTo9999) {
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
    EXPECT_EQ(DateTime(DateTime::MaxTicks, DateTimeKind::Local).Ticks(), DateTime::MaxTicks);
}

struct BinaryCase {
    std::int64_t ticks;
    DateTimeKind kind;
    std::uint64_t binary;
};

TEST(DateTimeBinary, PutsTheKindIntoTheTopTwoBitsAndReadsItBack) {
    constexpr std::uint64_t utcBit = std::uint64_t{1} << 62;
    constexpr std::uint64_t localBit = std::uint64_t{1} << 63;
    const BinaryCase cases[] = {
        {0, DateTimeKind::Unspecified, 0},
        {639'336'168'000'000'000, DateTimeKind::Unspecified, 639'336'168'000'000'000},
        {639'336'168'000'000'000, DateTimeKind::Utc, utcBit | 639'336'168'000'000'000},
        {639'336'168'000'000'000, DateTimeKind::Local, localBit | 639'336'168'000'000'000},
        {DateTime::MaxTicks, DateTimeKind::Local, localBit | DateTime::MaxTicks},
        {DateTime::MaxTicks, DateTimeKind::Utc, utcBit | DateTime::MaxTicks},
    };
    Testing::ScopedTimeZone zone("UTC");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ticks << " " << ToString(c.kind));
        const DateTime value(c.ticks, c.kind);
        EXPECT_EQ(static_cast<std::uint64_t>(value.ToBinary()), c.binary);
        const DateTime back = DateTime::FromBinary(static_cast<std::int64_t>(c.binary));
        EXPECT_EQ(back.Ticks(), c.ticks);
        EXPECT_EQ(back.Kind(), c.kind);
        EXPECT_FALSE(back.IsEarlierOfRepeatedHour());
    }
}

TEST(DateTimeBinary, ReadsKindThreeAsLocalAndWritesItBackUnchanged) {
    Testing::ScopedTimeZone zone("UTC");
    const std::uint64_t binary = (std::uint64_t{3} << 62) | 639'336'168'000'000'000;
    const DateTime value = DateTime::FromBinary(static_cast<std::int64_t>(binary));
    EXPECT_EQ(value.Kind(), DateTimeKind::Local);
    EXPECT_EQ(value.Ticks(), 639'336'168'000'000'000);
    EXPECT_TRUE(value.IsEarlierOfRepeatedHour());
    EXPECT_EQ(static_cast<std::uint64_t>(value.ToBinary()), binary);
}

TEST(DateTimeBinary, RejectsTicksBeyondTheLastRepresentableMoment) {
    const std::uint64_t cases[] = {
        static_cast<std::uint64_t>(DateTime::MaxTicks) + 1,
        (std::uint64_t{1} << 62) - 1,
        (std::uint64_t{2} << 62) | (static_cast<std::uint64_t>(DateTime::MaxTicks) + 1),
        ~std::uint64_t{0},
    };
    for (const auto binary : cases) {
        SCOPED_TRACE(binary);
        EXPECT_THROW(DateTime::FromBinary(static_cast<std::int64_t>(binary)), std::out_of_range);
    }
}

TEST(DateTimeArithmetic, AddsLengthsOfTimeAcrossMonthAndYearEnds) {
    const DateTime leapDay = DateTime::FromParts({2024, 2, 29, 23, 59, 59, 500}, DateTimeKind::Utc);
    EXPECT_EQ(leapDay.AddSeconds(0.5).Parts(), (CalendarParts{2024, 3, 1, 0, 0, 0, 0}));
    EXPECT_EQ(leapDay.AddDays(-1).Parts(), (CalendarParts{2024, 2, 28, 23, 59, 59, 500}));
    EXPECT_EQ(leapDay.AddDays(366).Parts(), (CalendarParts{2025, 3, 1, 23, 59, 59, 500}));
    EXPECT_EQ(leapDay.AddHours(-24 * 365).Parts(), (CalendarParts{2023, 3, 1, 23, 59, 59, 500}));
    EXPECT_EQ(leapDay.AddMinutes(1).Parts(), (CalendarParts{2024, 3, 1, 0, 0, 59, 500}));
    EXPECT_EQ(leapDay.AddMilliseconds(-500).Parts(), (CalendarParts{2024, 2, 29, 23, 59, 59, 0}));
    EXPECT_EQ(leapDay.AddTicks(1).Ticks(), leapDay.Ticks() + 1);
    EXPECT_EQ((leapDay + TimeSpan::FromSeconds(1.25)).Ticks(), leapDay.Ticks() + 12'500'000);
    EXPECT_EQ((leapDay - TimeSpan::FromMinutes(1)).Ticks(), leapDay.Ticks() - 60 * Second);
    EXPECT_EQ(leapDay.AddSeconds(1).Kind(), DateTimeKind::Utc);
}

TEST(DateTimeArithmetic, RefusesResultsOutsideTheRepresentableYears) {
    const DateTime first;
    const DateTime last(DateTime::MaxTicks);
    EXPECT_THROW(first.AddTicks(-1), std::out_of_range);
    EXPECT_THROW(last.AddTicks(1), std::out_of_range);
    EXPECT_THROW(last.AddTicks(std::numeric_limits<std::int64_t>::max()), std::out_of_range);
    EXPECT_THROW(first - TimeSpan::FromTicks(std::numeric_limits<std::int64_t>::min()), std::out_of_range);
    EXPECT_THROW(first.AddDays(-1), std::out_of_range);
    EXPECT_THROW(last.AddSeconds(1e300), std::overflow_error);
    EXPECT_THROW(first.AddSeconds(std::nan("")), std::invalid_argument);
}

TEST(DateTimeArithmetic, MeasuresAndOrdersByTicksWhateverTheKind) {
    const DateTime utc(1'000, DateTimeKind::Utc);
    const DateTime local(1'000, DateTimeKind::Local);
    const DateTime later(1'500, DateTimeKind::Unspecified);
    EXPECT_EQ(utc, local);
    EXPECT_LT(local, later);
    EXPECT_GT(later, utc);
    EXPECT_EQ((later - utc).Ticks(), 500);
    EXPECT_EQ((utc - later).Ticks(), -500);
}

TEST(TimeSpanTest, RoundsToTheNearestTickAndRejectsWhatDoesNotFit) {
    const struct {
        TimeSpan span;
        std::int64_t ticks;
    } cases[] = {
        {TimeSpan::FromSeconds(1.5), 15'000'000},
        {TimeSpan::FromSeconds(-0.00000004), 0},
        {TimeSpan::FromSeconds(0.00000006), 1},
        {TimeSpan::FromMilliseconds(2.5), 25'000},
        {TimeSpan::FromMinutes(-2), -1'200'000'000},
        {TimeSpan::FromHours(1), TimeSpan::TicksPerHour},
        {TimeSpan::FromDays(0.5), 12 * TimeSpan::TicksPerHour},
        {TimeSpan::FromTicks(7) + TimeSpan::FromTicks(5), 12},
        {TimeSpan::FromTicks(7) - TimeSpan::FromTicks(10), -3},
        {-TimeSpan::FromTicks(7), -7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.span.Ticks(), c.ticks);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMilliseconds(1500).TotalSeconds(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
    EXPECT_THROW(TimeSpan::FromDays(1e20), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromSeconds(INFINITY), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromSeconds(-INFINITY), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
    EXPECT_THROW(TimeSpan::FromTicks(std::numeric_limits<std::int64_t>::max()) + TimeSpan::FromTicks(1),
                 std::overflow_error);
    EXPECT_THROW(-TimeSpan::FromTicks(std::numeric_limits<std::int64_t>::min()), std::overflow_error);
}

TEST(DateTimeUnix, ConvertsUnixTimeToUtcAndBackRoundingDown) {
    const struct {
        std::int64_t milliseconds;
        CalendarParts parts;
        std::int64_t seconds;
    } cases[] = {
        {0, {1970, 1, 1}, 0},
        {1'792'888'200'000, {2026, 10, 25, 0, 30}, 1'792'888'200},
        {-1, {1969, 12, 31, 23, 59, 59, 999}, -1},
        {-62'135'596'800'000, {1, 1, 1}, -62'135'596'800},
        {253'402'300'799'999, {9999, 12, 31, 23, 59, 59, 999}, 253'402'300'799},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.milliseconds);
        const DateTime value = DateTime::FromUnixTimeMilliseconds(c.milliseconds);
        EXPECT_EQ(value.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(value.Parts(), c.parts);
        EXPECT_EQ(value.ToUnixTimeMilliseconds(), c.milliseconds);
        EXPECT_EQ(value.ToUnixTimeSeconds(), c.seconds);
        EXPECT_EQ(DateTime::FromUnixTimeSeconds(c.seconds).ToUnixTimeSeconds(), c.seconds);
    }
    EXPECT_THROW(DateTime::FromUnixTimeSeconds(-62'135'596'801), std::out_of_range);
    EXPECT_THROW(DateTime::FromUnixTimeSeconds(253'402'300'800), std::out_of_range);
    EXPECT_THROW(DateTime::FromUnixTimeMilliseconds(std::numeric_limits<std::int64_t>::max()),
                 std::out_of_range);
}

TEST(DateTimeNow, ReadsTheSystemClockInBothKinds) {
    Testing::ScopedTimeZone zone("EST5");
    const auto unixNow = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    const std::int64_t before = unixNow();
    const DateTime utc = DateTime::UtcNow();
    const DateTime local = DateTime::Now();
    const std::int64_t after = unixNow();

    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_GE(utc.ToUnixTimeSeconds(), before);
    EXPECT_LE(utc.ToUnixTimeSeconds(), after);
    EXPECT_GE(local.ToUnixTimeSeconds(), before);
    EXPECT_LE(local.ToUnixTimeSeconds(), after);
    // EST5 is five hours behind UTC all year.
    const std::int64_t shown = (local.Ticks() - DateTime::UnixEpochTicks) / Second;
    EXPECT_GE(shown, before - 5 * 3600);
    EXPECT_LE(shown, after - 5 * 3600);
}

} // namespace
} // namespace Engine
