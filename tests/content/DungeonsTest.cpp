#include "app/headless/DungeonTrial.hpp"
#include "game/analytics/ElementName.hpp"

#include <gtest/gtest.h>

namespace {

using Headless::TrialResult;
using Tessivar::Configs::EElementType;

/// Dungeon row `dungeon` of the shipped configuration played by the game's bot with one card of `element`.
TrialResult Play(int dungeon, EElementType element, unsigned seed = 1) {
    Headless::TrialRequest request;
    request.contentRoot = std::filesystem::path(ELEMENTS_SOURCE_DIR) / "content";
    request.dungeon = dungeon;
    request.element = element;
    request.seed = seed;
    return Headless::PlayTrial(request);
}

std::string Describe(int dungeon, EElementType element) {
    return "Dungeon" + std::to_string(dungeon + 1) + " with " + Tessivar::Analytics::ElementName(element);
}

/// For each dungeon of the configuration, an element strong against its enemies both ways (it hits them
/// twice as hard and they hit it half as hard) and one weak both ways.
struct Matchup {
    int dungeon;
    EElementType strong;
    EElementType weak;
};
const Matchup matchups[] = {
    {0, EElementType::Fire, EElementType::Lightning}, // Air enemies
    {1, EElementType::Fire, EElementType::Water},     // Ice enemies
    {2, EElementType::Ice, EElementType::Fire},       // Water enemies
    {3, EElementType::Water, EElementType::Ice},      // Lava enemies
    {4, EElementType::Fire, EElementType::Glass},     // Metal enemies
};

TEST(DungeonsTest, EveryDungeonIsWonWithAStrongElementAndEachIsHarderThanTheOneBefore) {
    // Walking the route with an element strong against the enemies wins without the second chance; each
    // dungeon takes longer than the one before and costs the hero more health.
    TrialResult previous;
    for (const Matchup& m : matchups) {
        const TrialResult run = Play(m.dungeon, m.strong);
        EXPECT_TRUE(run.victory) << Describe(m.dungeon, m.strong) << " " << run.stuck.value_or("");
        EXPECT_EQ(run.revivals, 0) << Describe(m.dungeon, m.strong);
        EXPECT_EQ(run.errors, std::vector<std::string>{}) << Describe(m.dungeon, m.strong);
        if (m.dungeon > 0) {
            EXPECT_GT(run.seconds, previous.seconds) << Describe(m.dungeon, m.strong);
            EXPECT_LT(run.lowestHealth, previous.lowestHealth) << Describe(m.dungeon, m.strong);
        }
        previous = run;
    }
}

TEST(DungeonsTest, TheWrongElementLosesFromTheSecondDungeonOnEvenWithTheSecondChance) {
    for (const Matchup& m : matchups) {
        if (m.dungeon == 0)
            continue; // the first dungeon forgives: a new player has not learnt the table yet
        const TrialResult run = Play(m.dungeon, m.weak);
        EXPECT_FALSE(run.victory) << Describe(m.dungeon, m.weak);
        EXPECT_EQ(run.stuck, std::nullopt) << Describe(m.dungeon, m.weak);
        EXPECT_EQ(run.revivals, 1) << Describe(m.dungeon, m.weak);
    }
}

TEST(DungeonsTest, TheFirstDungeonIsWonWhateverTheSpawnersDraw) {
    // The spawners scatter their enemies at random around their points; no draw may strand the walk.
    for (unsigned seed : {2u, 3u, 4u, 5u}) {
        const TrialResult run = Play(0, EElementType::Fire, seed);
        EXPECT_TRUE(run.victory) << "seed " << seed << " " << run.stuck.value_or("");
        EXPECT_EQ(run.revivals, 0) << "seed " << seed;
    }
}

} // namespace
