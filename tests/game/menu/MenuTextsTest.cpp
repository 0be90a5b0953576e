#include "game/menu/MenuTexts.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

using namespace Tessivar::MainMenu;

namespace {

TEST(MenuTextsTest, LevelsAreShownCountingFromOne) {
    struct Case {
        std::int32_t level;
        const char* text;
    } cases[] = {
        {0, "Lv.1"}, {1, "Lv.2"}, {41, "Lv.42"}, {std::numeric_limits<std::int32_t>::max(), "Lv.2147483648"}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelText(c.level), c.text);
}

TEST(MenuTextsTest, ProgressIsShownAsHaveSlashGoal) {
    EXPECT_EQ(ProgressText(3, 5), "3/5");
    EXPECT_EQ(ProgressText(7, 5), "7/5");
    EXPECT_EQ(ProgressText(0, 0), "0/0");
}

TEST(MenuTextsTest, PercentagesKeepSevenSignificantDigitsWithoutTrailingZeros) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {1.5f * 1.0f * 100.0f, "150%"},
        {1.25f * 100.0f, "125%"},
        {(0.5f * 1.1f) * 100.0f, "55%"},        // 55.000004 in floats
        {(0.75f * 1.1f) * 100.0f, "82.50001%"}, // 82.500008: the seventh digit shows
        {(2.0f * 0.9f) * 100.0f, "180%"},       // 179.99999 in floats
        {0.0f, "0%"},
        {12.345678f, "12.34568%"},
        {0.001f, "0.001%"},
        {12345678.0f, "1.234568E+07%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PercentText(c.value), c.text) << c.value;
}

} // namespace

namespace {

TEST(MenuTextsTest, TimersShowTheMinutesAndSecondsComponentsTwoDigitsEach) {
    using Engine::TimeSpan;
    struct Case {
        TimeSpan remaining;
        const char* text;
    } cases[] = {
        {TimeSpan::FromSeconds(30), "00:30"},
        {TimeSpan::FromMinutes(5), "05:00"},
        {TimeSpan::FromSeconds(299.999), "04:59"}, // seconds are cut, not rounded
        {TimeSpan::FromSeconds(0.5), "00:00"},
        {TimeSpan(), "00:00"},
        {TimeSpan::FromMinutes(12) + TimeSpan::FromSeconds(7), "12:07"},
        {TimeSpan::FromHours(1) + TimeSpan::FromSeconds(65), "01:05"}, // the hour is not part of it
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimerText(c.remaining), c.text) << c.remaining.TotalSeconds();
}

} // namespace
