#include "game/data/ConfigData.hpp"

#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace Tessivar::Configs {
namespace {

using Element = ConfigElements::Element;
using Level = ConfigLevels::Level;

std::vector<EElementType> AllKinds() {
    std::vector<EElementType> kinds;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<EElementType>>(
        [&](auto D) { kinds.push_back(D.value); });
    return kinds;
}

// Level rows whose two factors differ, so a formula that swaps them, or reads the wrong side's level,
// gives another number.
ConfigData BattleConfig() {
    return ConfigData({
        .elements = ConfigElements({
            Element({.type = EElementType::Fire, .damageToMultiplier = {{EElementType::Ice, 2.0f}}}),
            Element({.type = EElementType::Water,
                     .damageToMultiplier = {{EElementType::Fire, 3.0f}},
                     .baseDamageMultiplierTo = 0.25f,
                     .baseDamageMultiplierFrom = 4.0f}),
        }),
        .levels = ConfigLevels({
            Level({.damageMultiplierTo = 1.0f, .damageMultiplierFrom = 1.0f}),
            Level({.damageMultiplierTo = 1.2f, .damageMultiplierFrom = 0.5f}),
            Level({.damageMultiplierTo = 1.5f, .damageMultiplierFrom = 0.25f}),
        }),
        // Account levels play no part in damage; these would change every result if they did.
        .accountLevels =
            ConfigAccountLevels({ConfigAccountLevels::Level({.xp = 7, .health = 3, .speed = 9.0f})}),
    });
}

struct DamageCase {
    const char* name;
    EElementType from;
    EElementType to;
    int levelFrom;
    int levelTo;
    float player;
    float enemy;
};

TEST(ConfigDataDamage, FormulasMultiplyTheAttackersKindFactorByTheAttackerAndVictimLevelFactors) {
    const ConfigData config = BattleConfig();
    const std::vector<DamageCase> cases = {
        {"listed victim: 2.0 x 1.2 x 1.0", EElementType::Fire, EElementType::Ice, 1, 0, 2.4f, 2.4f},
        {"unlisted victim: fallbacks 0.5 and 1.0, x 1.2 x 1.0", EElementType::Fire, EElementType::Water, 1, 0,
         0.6f, 1.2f},
        {"base levels leave the kind factor", EElementType::Fire, EElementType::Ice, 0, 0, 2.0f, 2.0f},
        {"victim level gives its from factor", EElementType::Fire, EElementType::Ice, 0, 1, 1.0f, 1.0f},
        {"both levels", EElementType::Fire, EElementType::Ice, 2, 1, 1.5f, 1.5f},
        {"levels past the end use the last row", EElementType::Fire, EElementType::Ice, 1000, 3, 0.75f,
         0.75f},
        {"the attacker's row decides, listed", EElementType::Water, EElementType::Fire, 0, 0, 3.0f, 3.0f},
        {"the attacker's row decides, its own fallbacks", EElementType::Water, EElementType::Ice, 0, 0, 0.25f,
         4.0f},
        {"an attacker kind without a row uses the default row", EElementType::Mirror, EElementType::Ice, 1, 0,
         0.6f, 1.2f},
        {"None attacks with the default row", EElementType::None, EElementType::Fire, 0, 2, 0.125f, 0.25f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(config.GetDamagePlayer(c.from, c.to, c.levelFrom, c.levelTo), c.player) << c.name;
        EXPECT_EQ(config.GetDamageEnemy(c.from, c.to, c.levelFrom, c.levelTo), c.enemy) << c.name;
    }
}

TEST(ConfigDataDamage, ProductIsRoundedInSinglePrecisionStepByStepFromTheLeft) {
    const ConfigData config({
        .elements = ConfigElements({Element({.type = EElementType::Sand,
                                             .damageToMultiplier = {{EElementType::Glass, 0.1f}},
                                             .baseDamageMultiplierTo = 0.1f,
                                             .baseDamageMultiplierFrom = 0.1f})}),
        .levels = ConfigLevels({Level({.damageMultiplierTo = 0.3f, .damageMultiplierFrom = 0.7f})}),
    });
    // (0.1f x 0.3f) x 0.7f; grouping from the right, or one rounding of the exact product, gives
    // 0x1.581064p-6f instead.
    const float leftToRight = 0x1.581062p-6f;
    for (const EElementType victim : {EElementType::Glass, EElementType::Stone}) {
        EXPECT_EQ(config.GetDamagePlayer(EElementType::Sand, victim, 0, 0), leftToRight);
        EXPECT_EQ(config.GetDamageEnemy(EElementType::Sand, victim, 0, 0), leftToRight);
    }
}

TEST(ConfigDataDamage, WithDefaultLevelFactorsThePlayerFormulaIsTheAttackersKindFactor) {
    const ConfigData config({
        .elements = BattleConfig().Elements(),
        .levels = ConfigLevels({Level{}, Level{}}),
    });
    for (const EElementType from : AllKinds())
        for (const EElementType to : AllKinds()) {
            const Element attacker = config.Elements().GetElement(from);
            EXPECT_EQ(config.GetDamagePlayer(from, to, 1, 0), attacker.PlayerDamageToType(to));
            EXPECT_EQ(config.GetDamageEnemy(from, to, 0, 1), attacker.EnemyDamageToType(to));
        }
}

TEST(ConfigDataDamage, AVictimLevelFactorOfZeroMakesEveryHitZero) {
    const ConfigData config({
        .elements = BattleConfig().Elements(),
        .levels = ConfigLevels({Level({.damageMultiplierTo = 1.5f, .damageMultiplierFrom = 2.0f}),
                                Level({.damageMultiplierTo = 3.0f, .damageMultiplierFrom = 0.0f})}),
    });
    for (const EElementType from : AllKinds())
        for (const EElementType to : AllKinds())
            for (const int levelFrom : {0, 1}) {
                EXPECT_EQ(config.GetDamagePlayer(from, to, levelFrom, 1), 0.0f);
                EXPECT_EQ(config.GetDamageEnemy(from, to, levelFrom, 1), 0.0f);
            }
}

using Formula = float (ConfigData::*)(EElementType, EElementType, int, int) const;

TEST(ConfigDataDamage, NegativeLevelsAndAnEmptyLevelTableFailTheFormulas) {
    const ConfigData config = BattleConfig();
    const ConfigData noLevels({.elements = BattleConfig().Elements()});
    const struct {
        const ConfigData* config;
        int levelFrom;
        int levelTo;
    } cases[] = {{&config, -1, 0}, {&config, 0, -1}, {&config, -5, -5}, {&noLevels, 0, 0}, {&noLevels, 4, 0}};
    for (const Formula formula : {&ConfigData::GetDamagePlayer, &ConfigData::GetDamageEnemy})
        for (const auto& c : cases)
            EXPECT_THROW((void)std::invoke(formula, *c.config, EElementType::Fire, EElementType::Ice,
                                           c.levelFrom, c.levelTo),
                         std::out_of_range)
                << c.levelFrom << " -> " << c.levelTo;
}

TEST(ConfigDataTables, ANewConfigurationHasEmptyTablesAndOneHundredStartingCoins) {
    const ConfigData config;
    EXPECT_TRUE(config.Elements().Elements().empty());
    EXPECT_TRUE(config.Levels().Levels().empty());
    EXPECT_TRUE(config.AccountLevels().Levels().empty());
    EXPECT_TRUE(config.Dungeons().Dungeons().empty());
    EXPECT_EQ(config.StartedCoins(), 100);
}

TEST(ConfigDataTables, AConfigurationMadeInCodePublishesTheTablesItWasGiven) {
    const ConfigData config({
        .elements = BattleConfig().Elements(),
        .levels = BattleConfig().Levels(),
        .accountLevels = ConfigAccountLevels({ConfigAccountLevels::Level({.health = 1200})}),
        .dungeons = ConfigDungeons({ConfigDungeons::Dungeon({.scene = "Dungeon_1"})}),
        .startedCoins = 250,
    });
    ASSERT_EQ(config.Elements().Elements().size(), 2u);
    EXPECT_EQ(config.Elements().Elements()[1].Type(), EElementType::Water);
    ASSERT_EQ(config.Levels().Levels().size(), 3u);
    EXPECT_EQ(config.Levels().Levels()[2].DamageMultiplierTo(), 1.5f);
    EXPECT_EQ(config.AccountLevels().GetLevel(0).Health(), 1200);
    ASSERT_EQ(config.Dungeons().Dungeons().size(), 1u);
    EXPECT_EQ(config.Dungeons().Dungeons()[0].Scene(), "Dungeon_1");
    EXPECT_EQ(config.StartedCoins(), 250);
}

} // namespace
} // namespace Tessivar::Configs
