#include "TestSupport.hpp"
#include "engine/system/DateTime.hpp"
#include "engine/system/SystemTimeZone.hpp"

#include <gtest/gtest.h>

namespace Engine {
namespace {

std::uint64_t KindBitsOf(const DateTime& value) {
    return static_cast<std::uint64_t>(value.ToBinary()) >> 62;
}

DateTime Utc(CalendarParts parts) {
    return DateTime::FromParts(parts, DateTimeKind::Utc);
}
DateTime Local(CalendarParts parts, RepeatedHour pass = RepeatedHour::Later) {
    return DateTime::FromParts(parts, DateTimeKind::Local, pass);
}

TEST(LocalTimeInUtcZone, KeepsTheWallClockTicks) {
    Testing::ScopedTimeZone zone("UTC");
    const DateTime local = Local({2026, 12, 23, 10, 0, 0});
    EXPECT_EQ(local.Ticks(), 639'336'168'000'000'000);
    EXPECT_EQ(KindBitsOf(local), 2u);
    const DateTime utc = local.ToUniversalTime();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.Ticks(), local.Ticks());
    EXPECT_FALSE(local.IsInRepeatedHour());
}

// Central European time, once from the zone database and once as a rule the C library reads without it.
class CentralEuropeanTime : public testing::TestWithParam<const char*> {
protected:
    Testing::ScopedTimeZone zone{GetParam()};
};

TEST_P(CentralEuropeanTime, ConvertsUtcToLocalWithTheSeasonsOffset) {
    const struct {
        CalendarParts utc;
        CalendarParts local;
        std::uint64_t kindBits;
    } cases[] = {
        {{2026, 12, 23, 9, 0, 0}, {2026, 12, 23, 10, 0, 0}, 2},
        {{2026, 7, 1, 12, 0, 0}, {2026, 7, 1, 14, 0, 0}, 2},
        {{2026, 3, 29, 0, 59, 59}, {2026, 3, 29, 1, 59, 59}, 2},
        {{2026, 3, 29, 1, 0, 0}, {2026, 3, 29, 3, 0, 0}, 2},
        {{2026, 10, 24, 23, 59, 59}, {2026, 10, 25, 1, 59, 59}, 2},
        {{2026, 10, 25, 0, 0, 0}, {2026, 10, 25, 2, 0, 0}, 3}, // first pass of the repeated hour
        {{2026, 10, 25, 0, 30, 0}, {2026, 10, 25, 2, 30, 0}, 3},
        {{2026, 10, 25, 0, 59, 59}, {2026, 10, 25, 2, 59, 59}, 3},
        {{2026, 10, 25, 1, 0, 0}, {2026, 10, 25, 2, 0, 0}, 2}, // second pass, standard time
        {{2026, 10, 25, 1, 30, 0}, {2026, 10, 25, 2, 30, 0}, 2},
        {{2026, 10, 25, 2, 0, 0}, {2026, 10, 25, 3, 0, 0}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << Utc(c.utc));
        const DateTime local = Utc(c.utc).ToLocalTime();
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        EXPECT_EQ(local.Parts(), c.local);
        EXPECT_EQ(KindBitsOf(local), c.kindBits);

        // Through the binary form and back to UTC, each pass finds its own instant again.
        const DateTime stored = DateTime::FromBinary(local.ToBinary());
        EXPECT_EQ(stored.Kind(), DateTimeKind::Local);
        EXPECT_EQ(stored.ToBinary(), local.ToBinary());
        EXPECT_EQ(stored.ToUniversalTime().Ticks(), Utc(c.utc).Ticks());
        EXPECT_EQ(stored.ToUnixTimeSeconds(), Utc(c.utc).ToUnixTimeSeconds());
    }
}

TEST_P(CentralEuropeanTime, ReadsAWallClockTimeInTheRepeatedHourAsStandardTimeUnlessToldOtherwise) {
    const CalendarParts repeated{2026, 10, 25, 2, 30, 0};
    const DateTime later = Local(repeated);
    const DateTime earlier = Local(repeated, RepeatedHour::Earlier);
    EXPECT_TRUE(later.IsInRepeatedHour());
    EXPECT_TRUE(earlier.IsInRepeatedHour());
    EXPECT_EQ(later.Ticks(), earlier.Ticks());
    EXPECT_EQ(KindBitsOf(later), 2u);
    EXPECT_EQ(KindBitsOf(earlier), 3u);
    EXPECT_EQ(later.ToUniversalTime().Parts(), (CalendarParts{2026, 10, 25, 1, 30, 0}));
    EXPECT_EQ(earlier.ToUniversalTime().Parts(), (CalendarParts{2026, 10, 25, 0, 30, 0}));
    EXPECT_EQ(earlier.ToUnixTimeSeconds(), 1'792'888'200);

    // Outside the repeated hour there is only one pass to mean.
    const CalendarParts others[] = {
        {2026, 10, 24, 2, 30, 0}, {2026, 10, 25, 1, 59, 59}, {2026, 10, 25, 3, 0, 0}, {2026, 7, 1, 2, 30, 0}};
    for (const auto& parts : others) {
        const DateTime value = Local(parts, RepeatedHour::Earlier);
        SCOPED_TRACE(testing::Message() << value);
        EXPECT_FALSE(value.IsInRepeatedHour());
        EXPECT_FALSE(value.IsEarlierOfRepeatedHour());
        EXPECT_EQ(KindBitsOf(value), 2u);
    }
}

TEST_P(CentralEuropeanTime, TakesASkippedTimeWithTheOffsetBeforeTheGap) {
    const DateTime skipped = Local({2026, 3, 29, 2, 30, 0});
    EXPECT_FALSE(skipped.IsInRepeatedHour());
    const DateTime utc = skipped.ToUniversalTime();
    EXPECT_EQ(utc.Parts(), (CalendarParts{2026, 3, 29, 1, 30, 0}));
    EXPECT_EQ(utc.ToLocalTime().Parts(), (CalendarParts{2026, 3, 29, 3, 30, 0}));
}

TEST_P(CentralEuropeanTime, DropsTheFirstPassMarkWhenArithmeticLeavesTheRepeatedHour) {
    const DateTime first = Utc({2026, 10, 25, 0, 30, 0}).ToLocalTime();
    ASSERT_TRUE(first.IsEarlierOfRepeatedHour());
    const DateTime stillInside = first.AddMinutes(10);
    EXPECT_TRUE(stillInside.IsEarlierOfRepeatedHour());
    EXPECT_EQ(KindBitsOf(stillInside), 3u);
    const DateTime outside = first.AddHours(1);
    EXPECT_EQ(outside.Parts(), (CalendarParts{2026, 10, 25, 3, 30, 0}));
    EXPECT_FALSE(outside.IsEarlierOfRepeatedHour());
    EXPECT_EQ(KindBitsOf(outside), 2u);
}

TEST_P(CentralEuropeanTime, TakesUnspecifiedAsLocalToReachUtcAndAsUtcToReachLocal) {
    const DateTime winterNoon = DateTime::FromParts({2026, 12, 23, 12, 0, 0});
    EXPECT_EQ(winterNoon.ToUniversalTime().Parts(), (CalendarParts{2026, 12, 23, 11, 0, 0}));
    EXPECT_EQ(winterNoon.ToLocalTime().Parts(), (CalendarParts{2026, 12, 23, 13, 0, 0}));
    EXPECT_EQ(winterNoon.ToLocalTime().Kind(), DateTimeKind::Local);
    EXPECT_EQ(KindBitsOf(winterNoon), 0u);
}

TEST_P(CentralEuropeanTime, ResolvesWallClockTimesToNoneOneOrTwoInstants) {
    // Wall-clock times and instants alike are counted as Unix seconds.
    const auto unix = [](CalendarParts parts) {
        return Utc(parts).ToUnixTimeSeconds();
    };
    const auto localSeconds = unix;
    const LocalTimeMatches repeated = SystemTimeZone().Resolve(localSeconds({2026, 10, 25, 2, 30, 0}));
    EXPECT_EQ(repeated.count, 2);
    EXPECT_EQ(repeated.earlier, unix({2026, 10, 25, 0, 30, 0}));
    EXPECT_EQ(repeated.later, unix({2026, 10, 25, 1, 30, 0}));
    const LocalTimeMatches skipped = SystemTimeZone().Resolve(localSeconds({2026, 3, 29, 2, 30, 0}));
    EXPECT_EQ(skipped.count, 0);
    const LocalTimeMatches plain = SystemTimeZone().Resolve(localSeconds({2026, 12, 23, 10, 0, 0}));
    EXPECT_EQ(plain.count, 1);
    EXPECT_EQ(plain.earlier, unix({2026, 12, 23, 9, 0, 0}));
    EXPECT_EQ(plain.later, plain.earlier);
}

INSTANTIATE_TEST_SUITE_P(Zones, CentralEuropeanTime,
                         testing::Values("Europe/Berlin", "CET-1CEST,M3.5.0,M10.5.0/3"),
                         [](const auto& testInfo) {
                             return testInfo.index == 0 ? "ZoneDatabase" : "PosixRule";
                         });

TEST(LocalTimeZoneChange, EveryConversionFollowsTheTzVariableWithoutBeingToldOfTheChange) {
    const DateTime noon = Utc({2026, 1, 15, 12, 0, 0});
    const struct {
        const char* zone;
        int localHour;
    } cases[] = {{"JST-9", 21}, {"EST5", 7}, {"UTC0", 12}, {"JST-9", 21}};
    Testing::ScopedTimeZone restored("UTC0");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        // Only the variable changes, as when the process's environment is changed under it.
        Testing::ScopedEnvironment variable("TZ", c.zone);
        const DateTime local = noon.ToLocalTime();
        EXPECT_EQ(local.Parts().hour, c.localHour);
        EXPECT_EQ(local.ToUniversalTime(), noon);
        EXPECT_EQ(Local({2026, 1, 15, c.localHour, 0, 0}).ToUnixTimeSeconds(), noon.ToUnixTimeSeconds());
    }
}

TEST(LocalTimeLimits, ClampsConversionsAtTheEndsOfTheRange) {
    Testing::ScopedTimeZone zone("JST-9");
    EXPECT_EQ(DateTime(DateTime::MaxTicks, DateTimeKind::Utc).ToLocalTime().Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime(0, DateTimeKind::Local).ToUniversalTime().Ticks(), 0);
}

} // namespace
} // namespace Engine
