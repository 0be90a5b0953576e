#include "game/data/ConfigElements.hpp"

#include "tests/game/data/DescribedMembers.hpp"

#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>
#include <vector>

namespace Tessivar::Configs {
namespace {

using Element = ConfigElements::Element;
using Damage = Element::Damage;
using Receipt = ConfigElements::Receipt;
using Ingredient = Receipt::Ingredient;

std::vector<EElementType> AllKinds() {
    std::vector<EElementType> kinds;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<EElementType>>(
        [&](auto D) { kinds.push_back(D.value); });
    return kinds;
}

void ExpectDefaultElement(const Element& row) {
    EXPECT_EQ(row.Type(), EElementType::Fire);
    EXPECT_EQ(row.Icon(), "");
    EXPECT_EQ(row.Title(), "");
    EXPECT_FALSE(Testing::ReadField<bool>(row, "showProperty"));
    EXPECT_EQ(row.ObtainingType(), EElementObtainingType::Loot);
    EXPECT_TRUE(row.Receipts().empty());
    EXPECT_TRUE(row.DamagesTo().empty());
    EXPECT_EQ(row.BaseDamageMultiplierTo(), 0.5f);
    EXPECT_EQ(row.BaseDamageMultiplierFrom(), 1.0f);
    EXPECT_EQ(row.StartedCount(), 0);
    EXPECT_TRUE(row.IsAvailable());
}

TEST(ConfigElements, NewRowsCarryTheAuthoredDefaults) {
    ExpectDefaultElement(Element{});
    EXPECT_EQ(Damage{}.type, EElementType::Fire);
    EXPECT_EQ(Damage{}.damage, 1.0f);
    EXPECT_TRUE(Receipt{}.Ingridients().empty());
    EXPECT_EQ(Ingredient{}.Type(), EElementType::Fire);
    EXPECT_EQ(Ingredient{}.Count(), 1);
    EXPECT_TRUE(ConfigElements{}.Elements().empty());
}

TEST(ConfigElements, RowMadeInCodeKeepsEveryValue) {
    const Element row(Element::Def{
        .type = EElementType::Glass,
        .icon = "glass_icon",
        .title = "Glass",
        .showProperty = true,
        .obtainingType = EElementObtainingType::Craft,
        .receipts = {Receipt({Ingredient(EElementType::Sand, 2), Ingredient(EElementType::Fire, 1)})},
        .damageToMultiplier = {{EElementType::Stone, 0.25f}},
        .baseDamageMultiplierTo = 0.75f,
        .baseDamageMultiplierFrom = 1.5f,
        .startedCount = 3,
        .isAvailable = false,
    });
    EXPECT_EQ(row.Type(), EElementType::Glass);
    EXPECT_EQ(row.Icon(), "glass_icon");
    EXPECT_EQ(row.Title(), "Glass");
    EXPECT_TRUE(Testing::ReadField<bool>(row, "showProperty"));
    EXPECT_EQ(row.ObtainingType(), EElementObtainingType::Craft);
    ASSERT_EQ(row.Receipts().size(), 1u);
    const auto& ingredients = row.Receipts()[0].Ingridients();
    ASSERT_EQ(ingredients.size(), 2u);
    EXPECT_EQ(ingredients[0].Type(), EElementType::Sand);
    EXPECT_EQ(ingredients[0].Count(), 2);
    EXPECT_EQ(ingredients[1].Type(), EElementType::Fire);
    ASSERT_EQ(row.DamagesTo().size(), 1u);
    EXPECT_EQ(row.DamagesTo()[0].type, EElementType::Stone);
    EXPECT_EQ(row.DamagesTo()[0].damage, 0.25f);
    EXPECT_EQ(row.BaseDamageMultiplierTo(), 0.75f);
    EXPECT_EQ(row.BaseDamageMultiplierFrom(), 1.5f);
    EXPECT_EQ(row.StartedCount(), 3);
    EXPECT_FALSE(row.IsAvailable());
}

TEST(ConfigElements, CraftedHoldsExactlyForCraftedElements) {
    const struct {
        EElementObtainingType obtaining;
        bool crafted;
    } cases[] = {{EElementObtainingType::Loot, false}, {EElementObtainingType::Craft, true}};
    for (const auto& c : cases) {
        const Element row(Element::Def{.obtainingType = c.obtaining});
        EXPECT_EQ(Testing::CallDescribed<bool>(row, "Crafted"), c.crafted) << static_cast<int>(c.obtaining);
    }
}

ConfigElements TableOfTitledRows() {
    return ConfigElements({
        Element(Element::Def{.type = EElementType::Water, .title = "first water"}),
        Element(Element::Def{.type = EElementType::Fire, .title = "fire", .startedCount = 2}),
        Element(Element::Def{.type = EElementType::Water, .title = "second water"}),
        Element(Element::Def{.type = EElementType::Rainbow, .title = "rainbow"}),
    });
}

TEST(ConfigElements, GetElementReturnsTheFirstRowOfTheKindInTableOrder) {
    const ConfigElements table = TableOfTitledRows();
    const struct {
        EElementType kind;
        const char* title;
    } cases[] = {{EElementType::Water, "first water"},
                 {EElementType::Fire, "fire"},
                 {EElementType::Rainbow, "rainbow"}};
    for (const auto& c : cases) {
        const Element row = table.GetElement(c.kind);
        EXPECT_EQ(row.Type(), c.kind);
        EXPECT_EQ(row.Title(), c.title);
    }
}

TEST(ConfigElements, GetElementAnswersAMissingKindWithAFreshDefaultRowAndLeavesTheTableAlone) {
    // A value, not a reference into the table or a shared default: callers always get their own row.
    static_assert(std::is_same_v<decltype(ConfigElements{}.GetElement(EElementType::Fire)), Element>);

    const ConfigElements table = TableOfTitledRows();
    for (const EElementType missing : {EElementType::Ice, EElementType::Mirror, EElementType::None}) {
        SCOPED_TRACE(static_cast<int>(missing));
        // The table has a Fire row, but the default row is not it: no title, 0 cards.
        ExpectDefaultElement(table.GetElement(missing));
        ExpectDefaultElement(table.GetElement(missing));
    }
    ASSERT_EQ(table.Elements().size(), 4u);
    const char* titles[] = {"first water", "fire", "second water", "rainbow"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(table.Elements()[i].Title(), titles[i]);

    ExpectDefaultElement(ConfigElements{}.GetElement(EElementType::Fire));
}

struct MultiplierCase {
    const char* name;
    Element::Def row;
    EElementType victim;
    float player;
    float enemy;
};

TEST(ConfigElements, PerKindMultiplierUsesTheFirstListedEntryElseTheFormulasOwnFallback) {
    const std::vector<MultiplierCase> cases = {
        {"listed kind, same for both formulas",
         {.damageToMultiplier = {{EElementType::Ice, 2.0f}}},
         EElementType::Ice,
         2.0f,
         2.0f},
        {"unlisted kind, default fallbacks",
         {.damageToMultiplier = {{EElementType::Ice, 2.0f}}},
         EElementType::Water,
         0.5f,
         1.0f},
        {"unlisted kind, authored fallbacks",
         {.damageToMultiplier = {{EElementType::Ice, 2.0f}},
          .baseDamageMultiplierTo = 0.25f,
          .baseDamageMultiplierFrom = 3.0f},
         EElementType::Metal,
         0.25f,
         3.0f},
        {"listed kind ignores authored fallbacks",
         {.damageToMultiplier = {{EElementType::Metal, 1.75f}},
          .baseDamageMultiplierTo = 0.25f,
          .baseDamageMultiplierFrom = 3.0f},
         EElementType::Metal,
         1.75f,
         1.75f},
        {"first of two entries for one kind",
         {.damageToMultiplier = {{EElementType::Air, 0.5f},
                                 {EElementType::Soil, 4.0f},
                                 {EElementType::Soil, 9.0f}}},
         EElementType::Soil,
         4.0f,
         4.0f},
        {"a listed zero is a multiplier, not a gap",
         {.damageToMultiplier = {{EElementType::Lava, 0.0f}}},
         EElementType::Lava,
         0.0f,
         0.0f},
        {"the zero kind can be listed",
         {.damageToMultiplier = {{EElementType::Fire, 1.25f}}},
         EElementType::Fire,
         1.25f,
         1.25f},
        {"None is just another unlisted kind",
         {.damageToMultiplier = {{EElementType::Fire, 1.25f}}},
         EElementType::None,
         0.5f,
         1.0f},
        {"empty list", {}, EElementType::Fire, 0.5f, 1.0f},
    };
    for (const auto& c : cases) {
        const Element row(c.row);
        EXPECT_EQ(row.PlayerDamageToType(c.victim), c.player) << c.name;
        EXPECT_EQ(row.EnemyDamageToType(c.victim), c.enemy) << c.name;
    }
}

TEST(ConfigElements, DefaultRowMultipliesEveryKindByItsFallbacks) {
    const Element row = ConfigElements{}.GetElement(EElementType::Sand);
    for (const EElementType victim : AllKinds()) {
        EXPECT_EQ(row.PlayerDamageToType(victim), 0.5f) << static_cast<int>(victim);
        EXPECT_EQ(row.EnemyDamageToType(victim), 1.0f) << static_cast<int>(victim);
    }
}

} // namespace
} // namespace Tessivar::Configs
