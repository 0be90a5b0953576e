#include "game/data/ConfigAsset.hpp"

#include "engine/core/World.hpp"
#include "engine/reflect/Describe.hpp"
#include "game/data/DataTypes.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Tessivar::Configs;

namespace {

/// Holds a configuration the way the game's components do.
class ConfigHolder : public Engine::Component {
public:
    std::shared_ptr<const ConfigData> config;
    BOOST_DESCRIBE_CLASS(ConfigHolder, (Engine::Component), (config), (), ())
};

class ConfigAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tessivar::RegisterDataTypes();
        Engine::Reflect::RegisterClass<ConfigHolder>("Tests.ConfigHolder");
        root = std::filesystem::temp_directory_path() / ("elements-config-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "config");
        std::ofstream(root / "scenes/Holder.json")
            << R"({"objects": [{"name": "H", "components": [{"type": "Tests.ConfigHolder", "config": {"asset": "config/game"}}]}]})";
        world.SetContentRoot(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    void WriteConfig(const std::string& text) const { std::ofstream(root / "config/game.json") << text; }
    std::filesystem::path root;
    Engine::World world;
};

TEST_F(ConfigAssetTest, ATableFileLoadsByFieldNameWithEnumerationsByMemberName) {
    WriteConfig(R"({
        "elements": {"elements": [
            {"type": "Fire", "title": "Fire", "startedCount": 3, "damageToMultiplier": [{"type": "Ice", "damage": 2.0}]},
            {"type": "Water", "obtainingType": "Craft",
             "receipts": [{"ingridients": [{"type": "Fire"}, {"type": "Ice", "count": 1}]}]}]},
        "levels": {"levels": [{"costUpgrade": 0}, {"costUpgrade": 150, "cardAmount": 5, "damageMultiplierTo": 1.2}]},
        "accountLevels": {"levels": [{"health": 900}]},
        "dungeons": {"dungeons": [{"scene": "Dungeon1", "coinsReward": 50, "enemyType": "Ice",
                                   "elementRewards": [{"type": "Fire", "count": 2}]}]},
        "startedCoins": 120})");
    world.LoadScene("Holder");
    const ConfigData& config = *world.ActiveScene().Root(0).GetComponent<ConfigHolder>()->config;
    EXPECT_EQ(config.StartedCoins(), 120);
    EXPECT_EQ(config.Elements().GetElement(EElementType::Fire).StartedCount(), 3);
    EXPECT_EQ(config.Elements().GetElement(EElementType::Water).ObtainingType(),
              EElementObtainingType::Craft);
    EXPECT_EQ(config.Elements().GetElement(EElementType::Water).Receipts()[0].Ingridients()[1].Type(),
              EElementType::Ice);
    EXPECT_FLOAT_EQ(config.Elements().GetElement(EElementType::Water).BaseDamageMultiplierTo(), 0.5f)
        << "default kept";
    EXPECT_EQ(config.Levels().GetLevel(7).CostUpgrade(), 150);
    EXPECT_FLOAT_EQ(config.GetDamagePlayer(EElementType::Fire, EElementType::Ice, 1, 0), 2.4f);
    EXPECT_EQ(config.AccountLevels().GetLevel(0).Health(), 900);
    EXPECT_EQ(config.Dungeons().Dungeons()[0].EnemyType(), EElementType::Ice);
    EXPECT_EQ(config.Dungeons().Dungeons()[0].ElementRewards()[0].count, 2);
}

TEST_F(ConfigAssetTest, AnEmptyLevelTableOrAMisspeltFieldIsALoadErrorNamingTheFileAndField) {
    struct Case {
        const char* config;
        const char* message;
    } cases[] = {
        {R"({"levels": {"levels": []}, "accountLevels": {"levels": [{}]}})",
         "config/game.json: /levels/levels: the table needs at least one row"},
        {R"({"levels": {"levels": [{}]}})",
         "config/game.json: /accountLevels/levels: the table needs at least one row"},
        {R"({"levels": {"levels": [{"costUpgrad": 1}]}, "accountLevels": {"levels": [{}]}})",
         "config/game.json: /levels/levels/0/costUpgrad: unknown field 'costUpgrad'"},
        {R"({"elements": {"elements": [{"type": "Fyre"}]}})",
         "config/game.json: /elements/elements/0/type: 'Fyre' is not a member of the enumeration"},
        {R"({"levels": )", ""},
    };
    for (const auto& c : cases) {
        WriteConfig(c.config);
        try {
            world.LoadScene("Holder");
            ADD_FAILURE() << c.config;
        } catch (const Engine::Reflect::LoadError& e) {
            if (*c.message)
                EXPECT_EQ(std::string(e.what()), c.message);
            else
                EXPECT_EQ(std::string(e.what()).rfind("config/game.json: /: not valid JSON", 0), 0u)
                    << e.what();
        }
    }
}

} // namespace
