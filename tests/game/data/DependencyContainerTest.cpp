#include "game/data/DependencyContainer.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/system/AtomicFile.hpp"
#include "engine/system/Folders.hpp"
#include "game/data/DataTypes.hpp"
#include "game/utils/serialization/BinarySerializer.hpp"
#include "sdk/Analytics.hpp"
#include "sdk/Attribution.hpp"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace Tessivar;
using Tessivar::Common::DependencyContainer;
using Tessivar::Configs::EElementType;
namespace fs = std::filesystem;

namespace {

constexpr const char* Config = R"({
    "elements": {"elements": [{"type": "Fire", "startedCount": 3}, {"type": "Water", "startedCount": 0},
                              {"type": "Ice", "startedCount": 2}]},
    "levels": {"levels": [{}]}, "accountLevels": {"levels": [{}]},
    "dungeons": {"dungeons": [{"scene": "D1", "enemyType": "Lava"}, {"scene": "D2", "enemyType": "Sand"}]},
    "startedCoins": 100})";

constexpr const char* ContainerScene = R"({"objects": [{"name": "Menu", "children": [{"name": "%s",
    "components": [{"type": "Tessivar.Common.DependencyContainer", "Config": {"asset": "config/game"},
                    "attributionApiKey": "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"}]}]}]})";

class DependencyContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDataTypes();
        Sdk::Analytics::Reset();
        content = fs::temp_directory_path() / ("elements-container-" + std::to_string(::getpid()));
        fs::create_directories(content / "scenes");
        fs::create_directories(content / "config");
        std::ofstream(content / "config/game.json") << Config;
        WriteScene("Main", "Container");
        WriteScene("Second", "Copy");
        std::ofstream(content / "scenes/Empty.json") << R"({"objects": []})";
        world.SetContentRoot(content);
    }
    void TearDown() override { fs::remove_all(content); }
    void WriteScene(const std::string& name, const std::string& objectName) {
        std::string text = ContainerScene;
        text.replace(text.find("%s"), 2, objectName);
        std::ofstream(content / "scenes" / (name + ".json")) << text;
    }
    std::string SavePath() const { return (data.Path() / "save.dat").string(); }

    Engine::ScopedDataFolder data;
    fs::path content;
    Engine::World world;
};

TEST_F(DependencyContainerTest, AFirstStartBuildsTheStartingCardsAndCoinsAndWritesNothing) {
    world.LoadScene("Main");
    DependencyContainer& container = DependencyContainer::Instance();
    EXPECT_EQ(container.Owner().Parent(), nullptr);
    const auto& profile = *container.PlayerProfile;
    ASSERT_EQ(profile.elements.Size(), 2u);
    EXPECT_EQ(profile.elements[0]->type, EElementType::Fire);
    EXPECT_EQ(profile.elements[0]->count, 3);
    EXPECT_EQ(profile.elements[1]->type, EElementType::Ice);
    EXPECT_EQ(profile.elements[1]->count, 2);
    EXPECT_EQ(profile.coins, 100);
    EXPECT_EQ(profile.dungeon, 0);
    EXPECT_EQ(profile.tutorial, 0);
    EXPECT_EQ(container.ElementalType, EElementType::Air);
    EXPECT_EQ(container.LevelType(), EElementType::Lava);
    EXPECT_FALSE(fs::exists(SavePath()));
    EXPECT_EQ(Sdk::Analytics::InitializeCalls(), 1);
}

TEST_F(DependencyContainerTest, AStartWithASaveUsesItAsStoredAndTheNextStartReadsWhatWasSaved) {
    {
        world.LoadScene("Main");
        auto& container = DependencyContainer::Instance();
        container.PlayerProfile->dungeon = 1;
        container.PlayerProfile->coins = 7;
        container.Save();
    }
    Engine::World next;
    next.SetContentRoot(content);
    next.LoadScene("Main");
    const auto& profile = *DependencyContainer::Instance().PlayerProfile;
    EXPECT_EQ(profile.coins, 7) << "starting coins are not added again";
    EXPECT_EQ(profile.elements.Size(), 2u);
    EXPECT_EQ(DependencyContainer::Instance().LevelType(), EElementType::Sand);
    EXPECT_EQ(Sdk::Analytics::InitializeCalls(), 2);
}

TEST_F(DependencyContainerTest, ANewProfileTakesTheMomentItIsMadeAsItsHelpTimeAndALoadedOneKeepsItsOwn) {
    // With the configuration and without it (a container that Instance had to make): both new players.
    for (const char* scene : {"Main", "Empty"}) {
        SCOPED_TRACE(scene);
        Engine::World run;
        run.SetContentRoot(content);
        const Engine::DateTime before = Engine::DateTime::Now();
        run.LoadScene(scene);
        const Engine::DateTime helpTime = DependencyContainer::Instance().PlayerProfile->helpTime;
        const Engine::DateTime after = Engine::DateTime::Now();
        EXPECT_EQ(helpTime.Kind(), Engine::DateTimeKind::Local);
        EXPECT_GE(helpTime, before);
        EXPECT_LE(helpTime, after);
        EXPECT_FALSE(fs::exists(SavePath()));
    }
    const auto saved = Engine::DateTime::FromParts({2026, 3, 1, 8, 30, 0, 0}, Engine::DateTimeKind::Local);
    {
        Engine::World run;
        run.SetContentRoot(content);
        run.LoadScene("Main");
        DependencyContainer::Instance().PlayerProfile->helpTime = saved;
        DependencyContainer::Instance().Save();
    }
    Engine::World next;
    next.SetContentRoot(content);
    next.LoadScene("Main");
    EXPECT_EQ(DependencyContainer::Instance().PlayerProfile->helpTime.ToBinary(), saved.ToBinary());
}

TEST_F(DependencyContainerTest, ASecondContainerDestroysItselfWithTheWarningAndTheFirstKeepsItsProfile) {
    world.LoadScene("Main");
    auto& first = DependencyContainer::Instance();
    auto profile = first.PlayerProfile;
    first.ElementalType = EElementType::Ice;
    Engine::CaptureLog log;
    world.LoadScene("Second");
    EXPECT_EQ(
        log.Messages(Engine::LogLevel::Warning),
        std::vector<std::string>{
            "Found another Singleton Tessivar.Common.DependencyContainer on the scene! Copy was destroyed!"});
    EXPECT_EQ(&DependencyContainer::Instance(), &first);
    EXPECT_EQ(DependencyContainer::Instance().PlayerProfile, profile);
    EXPECT_EQ(first.ElementalType, EElementType::Ice);
    EXPECT_EQ(world.FindObjectsOfType<DependencyContainer>().size(), 1u);
    EXPECT_EQ(Sdk::Analytics::InitializeCalls(), 1);
}

TEST_F(DependencyContainerTest, InstanceInASceneWithoutOneMakesAnEmptyContainer) {
    world.LoadScene("Empty");
    auto& container = DependencyContainer::Instance();
    EXPECT_EQ(container.Owner().name, "[DependencyContainer]");
    EXPECT_EQ(container.Config, nullptr);
    EXPECT_TRUE(container.PlayerProfile->elements.Empty());
    EXPECT_EQ(container.PlayerProfile->coins, 0);
    EXPECT_EQ(Sdk::Analytics::InitializeCalls(), 0);
    EXPECT_THROW(container.LevelType(), std::logic_error);
}

TEST_F(DependencyContainerTest, SavingTwiceWarnsTheSecondTimeAndADungeonOutsideTheTableIsOutOfRange) {
    world.LoadScene("Main");
    auto& container = DependencyContainer::Instance();
    Engine::CaptureLog log;
    container.Save();
    container.Save();
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
              std::vector<std::string>{"File " + SavePath() + " exist and override"});
    container.PlayerProfile->dungeon = 2;
    EXPECT_THROW(container.LevelType(), std::out_of_range);
}

TEST_F(DependencyContainerTest, AFailedWriteLeavesTheOldSaveIntact) {
    world.LoadScene("Main");
    auto& container = DependencyContainer::Instance();
    container.Save();
    const auto before = Engine::ReadFileBytes(SavePath());
    for (int i = 0; i < 40; ++i)
        container.PlayerProfile->AddElement(static_cast<EElementType>(i % 14), 1);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{static_cast<rlim_t>(before.size()), previous.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_ANY_THROW(container.Save());
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, handler);
    EXPECT_EQ(Engine::ReadFileBytes(SavePath()), before);
}

TEST_F(DependencyContainerTest, ADamagedSaveIsKeptBesideTheFileBeforeAnySaveReplacesIt) {
    std::vector<std::uint8_t> damaged{0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0, 42};
    Engine::ReplaceFileAtomically(SavePath(), damaged);
    Engine::CaptureLog log;
    world.LoadScene("Main");
    auto& container = DependencyContainer::Instance();
    EXPECT_EQ(container.PlayerProfile->coins, 100) << "a new profile";
    auto warnings = log.Messages(Engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u) << "the reader's warning and the copy's";
    EXPECT_EQ(warnings[1], "The save file could not be read; it was kept as " + SavePath() + ".bad");
    container.Save();
    EXPECT_EQ(Engine::ReadFileBytes(SavePath() + ".bad"), damaged);
    EXPECT_NE(Engine::ReadFileBytes(SavePath()), damaged);
}

TEST_F(DependencyContainerTest, AResumeConnectsTheAttributionServiceAndAPauseDoesNot) {
    world.LoadScene("Main");
    auto& attribution = Sdk::Attribution::Instance("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    int before = attribution.Connections();
    Engine::CaptureLog log;
    world.NotifyAppPause(true);
    EXPECT_EQ(attribution.Connections(), before);
    world.NotifyAppPause(false);
    EXPECT_EQ(attribution.Connections(), before + 1);
    ASSERT_EQ(log.Messages(Engine::LogLevel::Info).size(), 1u);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Info)[0].find("ABCDEFGHIJ"), std::string::npos)
        << "the key is not logged whole";
}

} // namespace
