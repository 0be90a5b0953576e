#include "app/headless/ElementChoice.hpp"

#include <gtest/gtest.h>

namespace HeadlessTests {

namespace {

using namespace Tessivar::Configs;
using Tessivar::Profiles::PlayerProfile;

/// Fire hits Ice twice as hard; Water and Air hit Ice at the player fallback 0.5, Water's level 2 scales
/// that by 1.5, and Soil's enemies hit Air twice as hard and everything else at 1.0.
ConfigData ChoiceConfig() {
    using Row = ConfigElements::Element;
    using Damage = Row::Damage;
    std::vector<Row> rows = {
        Row({.type = EElementType::Fire, .damageToMultiplier = {Damage{EElementType::Ice, 2.0f}}}),
        Row({.type = EElementType::Water, .damageToMultiplier = {Damage{EElementType::Ice, 1.5f}}}),
        Row({.type = EElementType::Air}),
        Row({.type = EElementType::Ice}),
        Row({.type = EElementType::Soil,
             .damageToMultiplier = {Damage{EElementType::Air, 2.0f}},
             .baseDamageMultiplierTo = 1.0f,
             .baseDamageMultiplierFrom = 1.0f}),
    };
    std::vector<ConfigLevels::Level> levels = {
        ConfigLevels::Level{},
        ConfigLevels::Level({.damageMultiplierTo = 1.2f}),
        ConfigLevels::Level({.damageMultiplierTo = 1.5f}),
    };
    return ConfigData(
        {.elements = ConfigElements(std::move(rows)), .levels = ConfigLevels(std::move(levels))});
}

struct ChoiceCase {
    const char* name;
    std::vector<EElementType> owned;
    int waterLevel;
    EElementType enemy;
    std::optional<EElementType> wanted;
    std::optional<EElementType> chosen;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.name;
}

class ElementChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ElementChoiceTest, ChoosesTheWantedCardOrTheOneTheDamageTablesFavour) {
    const ChoiceCase& c = GetParam();
    PlayerProfile profile;
    for (EElementType type : c.owned)
        profile.AddElement(type, 1);
    profile.GetElement(EElementType::Water)->level = c.waterLevel;
    EXPECT_EQ(Headless::ChooseElement(ChoiceConfig(), profile, c.owned, c.enemy, c.wanted), c.chosen);
}

constexpr auto Fire = EElementType::Fire;
constexpr auto Water = EElementType::Water;
constexpr auto Air = EElementType::Air;
constexpr auto Ice = EElementType::Ice;
constexpr auto Soil = EElementType::Soil;

INSTANTIATE_TEST_SUITE_P(
    Choices, ElementChoiceTest,
    ::testing::Values(ChoiceCase{"HardestHitterWins", {Air, Water, Fire}, 0, Ice, std::nullopt, Fire},
                      ChoiceCase{"WantedAndOwnedWinsEvenWhenWeak", {Fire, Air}, 0, Ice, Air, Air},
                      ChoiceCase{"WantedButNotOwnedFallsBackToTheBest", {Air, Fire}, 0, Ice, Water, Fire},
                      // 1.5 at level 2's 1.5 beats Fire's 2.0 at level 0.
                      ChoiceCase{"TheCardsUpgradeLevelCounts", {Fire, Water}, 2, Ice, std::nullopt, Water},
                      ChoiceCase{"ALevelTooLowToOvertakeDoesNot", {Fire, Water}, 1, Ice, std::nullopt, Fire},
                      // Against Soil all hit at the fallback 0.5; Soil's enemies hit Air twice as hard.
                      ChoiceCase{"OnATieTheOneHurtLessWins", {Air, Ice}, 0, Soil, std::nullopt, Ice},
                      ChoiceCase{"OnAFullTieTheEarlierCardWins", {Ice, Fire}, 0, Soil, std::nullopt, Ice},
                      ChoiceCase{"NoCardNoChoice", {}, 0, Ice, Fire, std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

/// Water (Fire + Ice) and Lava (Fire + Soil) hit Fire harder than Fire hits them, Lava the hardest; Stone's
/// recipe is Water's, so the laboratory makes Water from it; Glass (Ice + Ice, which the laboratory never
/// pairs) hits Air twice as hard.
/// Fire hits Air twice as hard; every other pairing is even.
ConfigData ExperimentConfig() {
    using Row = ConfigElements::Element;
    using Damage = Row::Damage;
    using Recipe = ConfigElements::Receipt;
    using Ingredient = Recipe::Ingredient;
    const auto recipe = [](EElementType left, EElementType right) {
        return std::vector<Recipe>{Recipe({Ingredient(left, 1), Ingredient(right, 1)})};
    };
    const auto row = [](EElementType type, std::vector<Damage> damages, std::vector<Recipe> recipes = {}) {
        return Row({.type = type,
                    .receipts = std::move(recipes),
                    .damageToMultiplier = std::move(damages),
                    .baseDamageMultiplierTo = 1.0f});
    };
    std::vector<Row> rows = {
        row(EElementType::Fire, {Damage{EElementType::Air, 2.0f}}),
        row(EElementType::Water, {Damage{EElementType::Fire, 2.0f}},
            recipe(EElementType::Fire, EElementType::Ice)),
        row(EElementType::Ice, {}),
        row(EElementType::Soil, {}),
        row(EElementType::Air, {}),
        row(EElementType::Lava, {Damage{EElementType::Fire, 3.0f}},
            recipe(EElementType::Fire, EElementType::Soil)),
        row(EElementType::Stone, {Damage{EElementType::Fire, 4.0f}},
            recipe(EElementType::Ice, EElementType::Fire)),
        row(EElementType::Glass, {Damage{EElementType::Air, 2.0f}},
            recipe(EElementType::Ice, EElementType::Ice)),
    };
    return ConfigData(
        {.elements = ConfigElements(std::move(rows)), .levels = ConfigLevels({ConfigLevels::Level{}})});
}

struct ExperimentCase {
    const char* name;
    std::vector<std::pair<EElementType, int>> cards; // element and count
    EElementType enemy;
    std::optional<Headless::Experiment> chosen;
};

void PrintTo(const ExperimentCase& c, std::ostream* out) {
    *out << c.name;
}

class ExperimentChoiceTest : public ::testing::TestWithParam<ExperimentCase> {};

TEST_P(ExperimentChoiceTest, CraftsTheBestCounterOnlyWhenNoCardCountersTheEnemy) {
    const ExperimentCase& c = GetParam();
    PlayerProfile profile;
    std::vector<EElementType> owned;
    for (const auto& [type, count] : c.cards) {
        profile.AddElement(type, count);
        owned.push_back(type);
    }
    EXPECT_EQ(Headless::ChooseExperiment(ExperimentConfig(), profile, owned, c.enemy), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Experiments, ExperimentChoiceTest,
    ::testing::Values(
        ExperimentCase{"AHeldCounterNeedsNone", {{Fire, 1}, {Ice, 1}}, Air, std::nullopt},
        ExperimentCase{"CraftsTheCounterFromHeldCards",
                       {{Fire, 1}, {Ice, 1}},
                       Fire,
                       Headless::Experiment{Fire, Ice, Water}},
        // Lava hits Fire harder than Water does.
        ExperimentCase{"TheStrongestCounterWins",
                       {{Fire, 1}, {Ice, 1}, {Soil, 1}},
                       Fire,
                       Headless::Experiment{Fire, Soil, EElementType::Lava}},
        ExperimentCase{"AMissingIngredientMakesNothing", {{Fire, 1}, {Air, 1}}, Fire, std::nullopt},
        // Stone's recipe makes Water, the first row that takes Ice and Fire.
        ExperimentCase{"WhatTheLaboratoryMakesCounts",
                       {{Ice, 1}, {Fire, 1}},
                       Fire,
                       Headless::Experiment{Fire, Ice, Water}},
        ExperimentCase{"ACardIsNeverPairedWithItself", {{Ice, 2}, {Soil, 1}}, Air, std::nullopt},
        ExperimentCase{"NoRecipeCountersAnEvenEnemy", {{Fire, 1}, {Ice, 1}, {Soil, 1}}, Soil, std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace

} // namespace HeadlessTests
