#include "game/data/ConfigAccountLevels.hpp"
#include "game/data/ConfigDungeons.hpp"
#include "game/data/ConfigLevels.hpp"

#include <climits>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tessivar::Configs {
namespace {

// Both level tables look rows up the same way; each row is marked by a value of its own (100 + index) so
// the test can tell which row answered.
template <class Table> struct LevelTable;

template <> struct LevelTable<ConfigLevels> {
    static ConfigLevels Make(int rows) {
        std::vector<ConfigLevels::Level> levels;
        for (int i = 0; i < rows; ++i)
            levels.emplace_back(ConfigLevels::Level::Def{.costUpgrade = 100 + i});
        return ConfigLevels(std::move(levels));
    }
    static int Mark(const ConfigLevels::Level& row) { return row.CostUpgrade(); }
    static constexpr const char* name = "element level";
};

template <> struct LevelTable<ConfigAccountLevels> {
    static ConfigAccountLevels Make(int rows) {
        std::vector<ConfigAccountLevels::Level> levels;
        for (int i = 0; i < rows; ++i)
            levels.emplace_back(ConfigAccountLevels::Level::Def{.health = 100 + i});
        return ConfigAccountLevels(std::move(levels));
    }
    static int Mark(const ConfigAccountLevels::Level& row) { return row.Health(); }
    static constexpr const char* name = "account level";
};

template <class Table> class LevelLookup : public ::testing::Test {};
using LevelTables = ::testing::Types<ConfigLevels, ConfigAccountLevels>;
TYPED_TEST_SUITE(LevelLookup, LevelTables);

TYPED_TEST(LevelLookup, LevelsInsideTheTableReadTheirRowAndLevelsPastTheEndReadTheLastRow) {
    using T = LevelTable<TypeParam>;
    const TypeParam table = T::Make(5);
    const struct {
        int level;
        int row;
    } cases[] = {{0, 0}, {1, 1}, {3, 3}, {4, 4}, {5, 4}, {6, 4}, {1000, 4}, {INT_MAX, 4}};
    for (const auto& c : cases) {
        const auto& row = table.GetLevel(c.level);
        EXPECT_EQ(T::Mark(row), 100 + c.row) << "level " << c.level;
        EXPECT_EQ(&row, &table.Levels()[static_cast<std::size_t>(c.row)]) << "level " << c.level;
    }
    EXPECT_EQ(T::Mark(T::Make(1).GetLevel(7)), 100);
}

TYPED_TEST(LevelLookup, NegativeLevelsAndEmptyTablesFailWithAMessageNamingTheLevel) {
    using T = LevelTable<TypeParam>;
    const struct {
        int rows;
        int level;
        const char* says;
    } cases[] = {
        {5, -1, "level -1 is outside"}, {5, INT_MIN, "level -2147483648 is outside"},
        {0, 0, "level 0 is outside"},   {0, 3, "level 3 is outside"},
        {0, -1, "level -1 is outside"},
    };
    for (const auto& c : cases) {
        const TypeParam table = T::Make(c.rows);
        try {
            (void)table.GetLevel(c.level);
            ADD_FAILURE() << "level " << c.level << " on " << c.rows << " rows did not fail";
        } catch (const std::out_of_range& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(T::name), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
            EXPECT_NE(message.find("(" + std::to_string(c.rows) + " rows)"), std::string::npos) << message;
        }
    }
}

TEST(LevelRows, NewRowsCarryTheAuthoredDefaultsAndRowsMadeInCodeKeepTheirValues) {
    const ConfigLevels::Level level;
    EXPECT_EQ(level.CostUpgrade(), 0);
    EXPECT_EQ(level.CardAmount(), 1);
    EXPECT_EQ(level.DamageMultiplierTo(), 1.0f);
    EXPECT_EQ(level.DamageMultiplierFrom(), 1.0f);
    const ConfigLevels::Level made(
        {.costUpgrade = 40, .cardAmount = 6, .damageMultiplierTo = 1.5f, .damageMultiplierFrom = 0.75f});
    EXPECT_EQ(made.CostUpgrade(), 40);
    EXPECT_EQ(made.CardAmount(), 6);
    EXPECT_EQ(made.DamageMultiplierTo(), 1.5f);
    EXPECT_EQ(made.DamageMultiplierFrom(), 0.75f);
    EXPECT_TRUE(ConfigLevels{}.Levels().empty());

    const ConfigAccountLevels::Level account;
    EXPECT_EQ(account.Xp(), 0);
    EXPECT_EQ(account.Health(), 1000);
    EXPECT_EQ(account.Speed(), 1.0f);
    const ConfigAccountLevels::Level madeAccount({.xp = 250, .health = 1400, .speed = 1.25f});
    EXPECT_EQ(madeAccount.Xp(), 250);
    EXPECT_EQ(madeAccount.Health(), 1400);
    EXPECT_EQ(madeAccount.Speed(), 1.25f);
    EXPECT_TRUE(ConfigAccountLevels{}.Levels().empty());
}

TEST(DungeonRows, NewRowsCarryTheAuthoredDefaultsAndRowsMadeInCodeKeepTheirValues) {
    const ConfigDungeons::Dungeon dungeon;
    EXPECT_EQ(dungeon.Scene(), "");
    EXPECT_EQ(dungeon.Coins(), 0);
    EXPECT_EQ(dungeon.Xp(), 0);
    EXPECT_EQ(dungeon.EnemyType(), EElementType::Air);
    EXPECT_EQ(dungeon.enemyType, EElementType::Air);
    EXPECT_TRUE(dungeon.ElementRewards().empty());
    const ConfigDungeons::Dungeon::ElementReward reward;
    EXPECT_EQ(reward.type, EElementType::Air);
    EXPECT_EQ(reward.count, 0);
    EXPECT_TRUE(ConfigDungeons{}.Dungeons().empty());

    const ConfigDungeons table({
        ConfigDungeons::Dungeon({.scene = "Dungeon_1",
                                 .coinsReward = 50,
                                 .xpReward = 20,
                                 .enemyType = EElementType::Water,
                                 .elementRewards = {{EElementType::Ice, 2}, {EElementType::Soil, 1}}}),
        ConfigDungeons::Dungeon({.scene = "Dungeon_2", .enemyType = EElementType::Lava}),
    });
    ASSERT_EQ(table.Dungeons().size(), 2u);
    const auto& first = table.Dungeons()[0];
    EXPECT_EQ(first.Scene(), "Dungeon_1");
    EXPECT_EQ(first.Coins(), 50);
    EXPECT_EQ(first.Xp(), 20);
    EXPECT_EQ(first.EnemyType(), EElementType::Water);
    ASSERT_EQ(first.ElementRewards().size(), 2u);
    EXPECT_EQ(first.ElementRewards()[0].type, EElementType::Ice);
    EXPECT_EQ(first.ElementRewards()[0].count, 2);
    EXPECT_EQ(first.ElementRewards()[1].type, EElementType::Soil);
    EXPECT_EQ(table.Dungeons()[1].Scene(), "Dungeon_2");
    EXPECT_EQ(table.Dungeons()[1].EnemyType(), EElementType::Lava);
}

} // namespace
} // namespace Tessivar::Configs
