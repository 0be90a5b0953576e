#include "game/data/ProfileRepair.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace Tessivar::Profiles;
using namespace Tessivar::Configs;

namespace {

// Three dungeons, two account levels, two element levels.
ConfigData Tables() {
    return ConfigData({
        .levels = ConfigLevels({ConfigLevels::Level(), ConfigLevels::Level()}),
        .accountLevels = ConfigAccountLevels({ConfigAccountLevels::Level(), ConfigAccountLevels::Level()}),
        .dungeons = ConfigDungeons({ConfigDungeons::Dungeon({.scene = "D1"}),
                                    ConfigDungeons::Dungeon({.scene = "D2"}),
                                    ConfigDungeons::Dungeon({.scene = "D3"})}),
    });
}

PlayerProfile Valid() {
    PlayerProfile profile;
    profile.dungeon = 2;
    profile.accountLevel = 1;
    profile.coins = std::numeric_limits<std::int32_t>::max();
    profile.tutorial = 3;
    profile.AddElement(EElementType::Fire, std::numeric_limits<std::int32_t>::max());
    profile.AddElement(EElementType::Ice, 0);
    profile.elements[1]->level = 40; // upgrades go on past the table's last row
    return profile;
}

struct RepairCase {
    const char* field;
    std::function<void(PlayerProfile&)> damage;
    std::function<std::int32_t(const PlayerProfile&)> read;
    std::int32_t repaired;
};

TEST(ProfileRepairTest, AProfileWithinTheTablesIsLeftAsItIs) {
    PlayerProfile profile = Valid();
    EXPECT_TRUE(RepairProfile(profile, Tables()).empty());
    EXPECT_EQ(profile.elements[1]->level, 40);
    EXPECT_EQ(profile.coins, std::numeric_limits<std::int32_t>::max());
}

TEST(ProfileRepairTest, EachValueOutsideItsRangeIsBroughtBackWithOneLineNamingItsField) {
    const std::int32_t min = std::numeric_limits<std::int32_t>::min();
    const RepairCase cases[] = {
        {"dungeon", [](PlayerProfile& p) { p.dungeon = 999; },
         [](const PlayerProfile& p) { return p.dungeon; }, 2},
        {"dungeon", [](PlayerProfile& p) { p.dungeon = -4; },
         [](const PlayerProfile& p) { return p.dungeon; }, 0},
        {"accountLevel", [](PlayerProfile& p) { p.accountLevel = -1; },
         [](const PlayerProfile& p) { return p.accountLevel; }, 0},
        {"accountLevel", [](PlayerProfile& p) { p.accountLevel = 2; },
         [](const PlayerProfile& p) { return p.accountLevel; }, 1},
        {"xp", [=](PlayerProfile& p) { p.xp = min; }, [](const PlayerProfile& p) { return p.xp; }, 0},
        {"coins", [](PlayerProfile& p) { p.coins = -1; }, [](const PlayerProfile& p) { return p.coins; }, 0},
        {"tutorial", [](PlayerProfile& p) { p.tutorial = 7; },
         [](const PlayerProfile& p) { return p.tutorial; }, 3},
        {"elements[0].count", [](PlayerProfile& p) { p.elements[0]->count = -2; },
         [](const PlayerProfile& p) { return p.elements[0]->count; }, 0},
        {"elements[1].level", [=](PlayerProfile& p) { p.elements[1]->level = min; },
         [](const PlayerProfile& p) { return p.elements[1]->level; }, 0},
    };
    for (const RepairCase& c : cases) {
        PlayerProfile profile = Valid();
        c.damage(profile);
        const auto lines = RepairProfile(profile, Tables());
        ASSERT_EQ(lines.size(), 1u) << c.field;
        EXPECT_EQ(lines[0].rfind(std::string("The save file's ") + c.field + " was ", 0), 0u) << lines[0];
        EXPECT_EQ(c.read(profile), c.repaired) << c.field;
    }
}

TEST(ProfileRepairTest, AnEntryOfNoCardKindIsDroppedAndTheListKeepsItsStoredShape) {
    PlayerProfile profile = Valid();
    profile.AddElement(EElementType::None, 1);
    profile.AddElement(static_cast<EElementType>(99), 1);
    profile.AddElement(EElementType::Sand, 1);
    const auto capacity = profile.elements.Capacity();
    const auto version = profile.elements.Version();
    const auto lines = RepairProfile(profile, Tables());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("elements[2]"), std::string::npos);
    EXPECT_NE(lines[1].find("elements[3]"), std::string::npos);
    ASSERT_EQ(profile.elements.Size(), 3u);
    EXPECT_EQ(profile.elements[2]->type, EElementType::Sand);
    EXPECT_EQ(profile.elements.Capacity(), capacity);
    EXPECT_EQ(profile.elements.Version(), version);
}

} // namespace
