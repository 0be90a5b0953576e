/*
 * Checks how finished plays are summed into a report, without running a game: hand-made results go
 * through Summarise, and its rows are read directly, as printed text and as JSON. A small config
 * supplies the dungeons and the damage multipliers behind each matchup. A play points to its
 * dungeon by index, so the order of the config's dungeons matters to both tests.
 */
#include "app/balance/BalanceReport.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using Balance::Matchup;
using Balance::Played;
using Headless::TrialResult;
using Tessivar::Configs::ConfigData;
using Tessivar::Configs::EElementType;

/// Two dungeons of Air and Ice enemies; Fire hits Air twice as hard and takes half from it, Water takes
/// twice as much from Ice.
std::shared_ptr<ConfigData> Config() {
    using Tessivar::Configs::ConfigDungeons;
    using Tessivar::Configs::ConfigElements;
    using Tessivar::Configs::ConfigLevels;
    using Element = ConfigElements::Element;
    using Dungeon = ConfigDungeons::Dungeon;
    // Windy comes first and Frozen second, so plays with index 0 belong to Windy and those with 1
    // to Frozen. Water and Air list no multiplier against each other, which is what the Neutral
    // matchup rests on.
    return std::make_shared<ConfigData>(ConfigData::Def{
        .elements = ConfigElements({
            Element({.type = EElementType::Fire,
                     .damageToMultiplier = {{EElementType::Air, 2.0f}},
                     .baseDamageMultiplierTo = 1.0f}),
            Element({.type = EElementType::Air, .damageToMultiplier = {{EElementType::Fire, 0.5f}}}),
            Element({.type = EElementType::Ice, .damageToMultiplier = {{EElementType::Water, 2.0f}}}),
            Element({.type = EElementType::Water, .baseDamageMultiplierTo = 1.0f}),
        }),
        .levels = ConfigLevels({ConfigLevels::Level()}),
        .dungeons = ConfigDungeons({Dungeon({.scene = "Windy", .enemyType = EElementType::Air}),
                                    Dungeon({.scene = "Frozen", .enemyType = EElementType::Ice})}),
    });
}

// The maximum health is fixed at 100, so a lowest health of 80 reads the same in points and in per
// cent.
TrialResult Result(bool victory, double seconds, int lowest, int shots = 0, int blasts = 0) {
    TrialResult r;
    r.victory = victory;
    r.seconds = seconds;
    r.lowestHealth = lowest;
    r.maximumHealth = 100;
    r.shotsTaken = shots;
    r.explosionsTaken = blasts;
    return r;
}

TEST(BalanceReportTest, SumsThePlaysOfEachElementAndPutsTheBestCounterFirst) {
    const auto config = Config();
    // Water is listed before Fire, so Fire cannot lead a row just by the order of the plays. In
    // Windy it wins 3 of 3 against 2 of 3, in Frozen 1 of 1 against 0 of 1.
    const std::vector<Played> plays = {
        {0, EElementType::Water, Result(true, 50, 40, 2, 1)},
        {0, EElementType::Water, Result(false, 70, 0, 6, 3)},
        {0, EElementType::Water, Result(true, 60, 20, 4, 2)},
        {0, EElementType::Fire, Result(true, 30, 80)},
        {0, EElementType::Fire, Result(true, 34, 70)},
        {0, EElementType::Fire, Result(true, 32, 90)},
        {1, EElementType::Water, Result(false, 20, 0)},
        {1, EElementType::Fire, Result(true, 40, 10)},
    };
    const Balance::Report report = Balance::Summarise(*config, 3, plays);
    ASSERT_EQ(report.dungeons.size(), 2u);
    const Balance::DungeonRow& windy = report.dungeons[0];
    EXPECT_EQ(windy.scene, "Windy");
    ASSERT_EQ(windy.cells.size(), 2u);
    EXPECT_EQ(windy.cells[0].element, EElementType::Fire);
    EXPECT_EQ(windy.cells[0].matchup, Matchup::Strong);
    EXPECT_EQ(windy.cells[0].wins, 3);
    // The times are given unsorted as 30, 34, 32: the median is 32, while the second as listed
    // would be 34.
    EXPECT_DOUBLE_EQ(windy.cells[0].medianSeconds, 32);
    EXPECT_EQ(windy.cells[0].medianLowestHealth, 80);
    const Balance::Cell& water = windy.cells[1];
    EXPECT_EQ(water.matchup, Matchup::Neutral);
    EXPECT_EQ(water.wins, 2);
    EXPECT_EQ(water.plays, 3);
    // The lost play counts too: the middle of 50, 70 and 60 is 60, where the two wins alone would
    // give 55.
    EXPECT_DOUBLE_EQ(water.medianSeconds, 60);
    EXPECT_EQ(water.medianLowestHealth, 20);
    EXPECT_DOUBLE_EQ(water.shotsTaken, 4);
    EXPECT_DOUBLE_EQ(water.explosionsTaken, 2);
    // Ice enemies hit Water twice as hard as it hits them.
    const Balance::DungeonRow& frozen = report.dungeons[1];
    EXPECT_EQ(frozen.cells[0].element, EElementType::Fire);
    EXPECT_EQ(frozen.cells[1].matchup, Matchup::Weak);

    std::ostringstream text;
    Balance::PrintReport(report, text);
    EXPECT_NE(text.str().find("Windy (Air): best Fire 100 %; counters: Fire 100 %"), std::string::npos)
        << text.str();
    EXPECT_NE(text.str().find("best counter of no dungeon: Water"), std::string::npos) << text.str();
    EXPECT_EQ(Balance::ReportJson(report)["dungeons"][1]["best"], "Fire");
}

TEST(BalanceReportTest, APlayThatDidNotEndIsNamedOnceAmongTheProblems) {
    const auto config = Config();
    TrialResult stuck = Result(false, 600, 30);
    stuck.stuck = "the hero cannot reach waypoint 3";
    const Balance::Report report =
        Balance::Summarise(*config, 2, {{1, EElementType::Ice, stuck}, {1, EElementType::Ice, stuck}});
    // Frozen is dungeon 1 in the config but row 0 here, since Windy had no plays and gets no row.
    // A row's index is therefore not its dungeon's index.
    ASSERT_EQ(report.dungeons[0].cells.size(), 1u);
    EXPECT_EQ(report.dungeons[0].cells[0].problems,
              std::vector<std::string>{"the hero cannot reach waypoint 3"});
    std::ostringstream text;
    Balance::PrintReport(report, text);
    EXPECT_NE(text.str().find("Frozen with Ice: the hero cannot reach waypoint 3"), std::string::npos)
        << text.str();
}

} // namespace
