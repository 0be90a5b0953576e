#include "game/menu/Recipes.hpp"

#include "MenuFixture.hpp"
#include "engine/core/Random.hpp"
#include "game/menu/HelpGift.hpp"

#include <map>
#include <optional>

using namespace MenuTests;
using Tessivar::MainMenu::ChooseHelpGift;
using Tessivar::MainMenu::ExperimentResult;
using Tessivar::MainMenu::LaboratoryPartners;

namespace {

using Row = ConfigElements::Element;
using Kinds = std::vector<EElementType>;

/// Rows in this order: Lava (Fire + Ice), Water (Ice + Fire, then Fire alone), Glass (Sand + Fire + Fire),
/// Mirror (Mirror + Fire), Sand (no recipe), Air (Fire + Air).
ConfigElements Table() {
    return ConfigElements({
        Row({.type = EElementType::Lava, .receipts = {Recipe({EElementType::Fire, EElementType::Ice})}}),
        Row({.type = EElementType::Water,
             .receipts = {Recipe({EElementType::Ice, EElementType::Fire}), Recipe({EElementType::Fire})}}),
        Row({.type = EElementType::Glass,
             .receipts = {Recipe({EElementType::Sand, EElementType::Fire, EElementType::Fire})}}),
        Row({.type = EElementType::Mirror, .receipts = {Recipe({EElementType::Mirror, EElementType::Fire})}}),
        Row({.type = EElementType::Sand}),
        Row({.type = EElementType::Air, .receipts = {Recipe({EElementType::Fire, EElementType::Air})}}),
    });
}

TEST(RecipesTest, ThePartnersOfAnElementAreTheOtherIngredientsOfTheRecipesThatUseItInTableOrder) {
    struct Case {
        EElementType first;
        Kinds partners;
    } cases[] = {
        // Lava's Ice, Water's Ice (its Fire-only recipe adds nobody), Glass's Sand, Mirror's Mirror, Air's
        // Air.
        {EElementType::Fire,
         {EElementType::Ice, EElementType::Ice, EElementType::Sand, EElementType::Mirror, EElementType::Air}},
        {EElementType::Ice, {EElementType::Fire, EElementType::Fire}},
        {EElementType::Sand, {EElementType::Fire, EElementType::Fire}},
        {EElementType::Mirror, {}},  // only its own row uses it
        {EElementType::Air, {}},     // likewise
        {EElementType::Rainbow, {}}, // used by nobody
        {EElementType::Lava, {}},    // a product, no ingredient
    };
    for (const Case& c : cases)
        EXPECT_EQ(LaboratoryPartners(Table(), c.first), c.partners) << static_cast<int>(c.first);
}

TEST(RecipesTest, TheResultIsTheFirstRowOtherThanBothIngredientsWithARecipeUsingBoth) {
    struct Case {
        EElementType left;
        EElementType right;
        std::optional<EElementType> result;
    } cases[] = {
        {EElementType::Fire, EElementType::Ice, EElementType::Lava}, // Water qualifies too, later
        {EElementType::Ice, EElementType::Fire, EElementType::Lava}, // either order
        {EElementType::Sand, EElementType::Fire, EElementType::Glass},
        {EElementType::Fire, EElementType::Sand, EElementType::Glass}, // counts play no part
        {EElementType::Fire, EElementType::Mirror, std::nullopt},      // its own ingredient: skipped
        {EElementType::Fire, EElementType::Air, std::nullopt},         // likewise
        {EElementType::Sand, EElementType::Ice, std::nullopt},
        {EElementType::Fire, EElementType::Fire, EElementType::Lava}, // one Fire answers for both sides
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExperimentResult(Table(), c.left, c.right), c.result)
            << static_cast<int>(c.left) << " + " << static_cast<int>(c.right);
    EXPECT_EQ(ExperimentResult(ConfigElements(), EElementType::Fire, EElementType::Ice), std::nullopt);
}

TEST(HelpGiftChoiceTest, TheGiftIsABaseElementEachAsLikelyAsTheOthers) {
    const ConfigElements table({
        Row({.type = EElementType::Lava}),
        Row({.type = EElementType::Fire, .startedCount = 3}),
        Row({.type = EElementType::Water, .startedCount = 1}),
        Row({.type = EElementType::Mirror, .startedCount = 0}),
        Row({.type = EElementType::Soil, .startedCount = 5}),
        Row({.type = EElementType::Air, .startedCount = 2}),
    });
    Engine::Random random(2024);
    constexpr int Draws = 8000;
    std::map<EElementType, int> seen;
    for (int i = 0; i < Draws; ++i) {
        const std::optional<EElementType> gift = ChooseHelpGift(table, random);
        ASSERT_TRUE(gift.has_value());
        ++seen[*gift];
    }
    EXPECT_EQ(seen.size(), 4u) << "Lava and Mirror have no starting cards";
    for (EElementType base : {EElementType::Fire, EElementType::Water, EElementType::Soil, EElementType::Air})
        EXPECT_NEAR(seen[base], Draws / 4, 150) << static_cast<int>(base); // about 4 standard deviations
}

TEST(HelpGiftChoiceTest, WithoutBaseElementsThereIsNoGift) {
    Engine::Random random;
    EXPECT_EQ(ChooseHelpGift(ConfigElements(), random), std::nullopt);
    EXPECT_EQ(ChooseHelpGift(ConfigElements({Row({.type = EElementType::Ice})}), random), std::nullopt);
    EXPECT_EQ(ChooseHelpGift(ConfigElements({Row({.type = EElementType::Ice, .startedCount = 1})}), random),
              EElementType::Ice);
}

} // namespace
