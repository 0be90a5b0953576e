#include "app/headless/DungeonTrial.hpp"
#include "game/analytics/ElementName.hpp"

#include <algorithm>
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

/// For each dungeon of the configuration, the one element strong against its enemies both ways (it hits
/// them twice as hard and they hit it half as hard) and the one weak both ways. Each element beats the one
/// before it in the ring Fire, Water, Ice, Lava, Stone, Sand, Glass, Rainbow, Mirror, Metal, Magnet,
/// Lightning, Soil, Air; the enemies of a dungeon are of the element its counter beats.
struct Matchup {
    int dungeon;
    EElementType strong;
    EElementType weak;
};

void PrintTo(const Matchup& m, std::ostream* out) {
    *out << "Dungeon" << m.dungeon + 1;
}

using E = EElementType;
const Matchup matchups[] = {
    {0, E::Fire, E::Soil},     {1, E::Water, E::Air},      {2, E::Ice, E::Fire},
    {3, E::Lava, E::Water},    {4, E::Stone, E::Ice},      {5, E::Sand, E::Lava},
    {6, E::Glass, E::Stone},   {7, E::Rainbow, E::Sand},   {8, E::Mirror, E::Glass},
    {9, E::Metal, E::Rainbow}, {10, E::Magnet, E::Mirror}, {11, E::Lightning, E::Metal},
    {12, E::Soil, E::Magnet},  {13, E::Air, E::Lightning},
};

class DungeonsTest : public ::testing::TestWithParam<Matchup> {};

TEST_P(DungeonsTest, ItsCounterWinsWithoutTheSecondChanceAndTheWeakElementLosesEvenWithIt) {
    const Matchup& m = GetParam();
    const TrialResult strong = Play(m.dungeon, m.strong);
    EXPECT_TRUE(strong.victory) << Describe(m.dungeon, m.strong) << " " << strong.stuck.value_or("");
    EXPECT_EQ(strong.revivals, 0) << Describe(m.dungeon, m.strong);
    EXPECT_EQ(strong.errors, std::vector<std::string>{}) << Describe(m.dungeon, m.strong);
    const TrialResult weak = Play(m.dungeon, m.weak);
    EXPECT_FALSE(weak.victory) << Describe(m.dungeon, m.weak);
    EXPECT_EQ(weak.stuck, std::nullopt) << Describe(m.dungeon, m.weak);
    EXPECT_EQ(weak.revivals, 1) << Describe(m.dungeon, m.weak);
}

INSTANTIATE_TEST_SUITE_P(Shipped, DungeonsTest, ::testing::ValuesIn(matchups),
                         [](const auto& test) { return "Dungeon" + std::to_string(test.param.dungeon + 1); });

TEST(DungeonsRampTest, TheLastTwoDungeonsTakeTheirCounterLongerAndCostItMoreThanTheFirstTwo) {
    std::vector<TrialResult> first, last;
    for (const Matchup& m : {matchups[0], matchups[1]})
        first.push_back(Play(m.dungeon, m.strong));
    for (const Matchup& m : {matchups[12], matchups[13]})
        last.push_back(Play(m.dungeon, m.strong));
    for (const TrialResult& early : first)
        for (const TrialResult& late : last) {
            EXPECT_GT(late.seconds, early.seconds);
            EXPECT_LT(late.lowestHealth, early.lowestHealth);
        }
}

TEST(FirstDungeonTest, IsWonWhateverTheSpawnersDraw) {
    // The spawners scatter their enemies at random around their points; no draw may strand the walk.
    for (unsigned seed : {2u, 3u, 4u, 5u}) {
        const TrialResult run = Play(0, EElementType::Fire, seed);
        EXPECT_TRUE(run.victory) << "seed " << seed << " " << run.stuck.value_or("");
        EXPECT_EQ(run.revivals, 0) << "seed " << seed;
    }
}

} // namespace
