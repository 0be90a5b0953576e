#include "game/data/DependencyContainer.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/system/AtomicFile.hpp"
#include "engine/system/Folders.hpp"
#include "game/data/DataTypes.hpp"
#include "game/data/SaveService.hpp"
#include "game/utils/serialization/BinarySerializer.hpp"
#include "sdk/Analytics.hpp"
#include "sdk/Attribution.hpp"
#include "tests/support/process/Unprivileged.hpp"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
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

namespace {

/// The names of the copies kept beside the save, and whether anything besides them and the save is there.
std::vector<std::string> KeptCopies(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("save.dat.bad"))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t ModeOf(const fs::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 07777;
}

} // namespace

TEST_F(DependencyContainerTest, ASaveThatCannotBeOpenedIsNeverReplacedAndTheRunSaysItDoesNotSave) {
    struct Case {
        const char* what;
        mode_t mode;
        bool ownedByTheSubject;
    };
    std::vector<Case> cases = {{"mode 0000", 0000, true}, {"mode 0200", 0200, true}};
    if (::geteuid() == 0)
        cases.push_back({"another user's file", 0600, false});
    for (const Case& c : cases) {
        {
            Engine::World first;
            first.SetContentRoot(content);
            first.LoadScene("Main");
            DependencyContainer::Instance().PlayerProfile->coins = 4321;
            DependencyContainer::Instance().Save();
        }
        const auto before = Engine::ReadFileBytes(SavePath());
        TestSupport::GiveToUnprivilegedUser(data.Path());
        if (c.ownedByTheSubject)
            TestSupport::GiveToUnprivilegedUser(SavePath());
        ::chmod(SavePath().c_str(), c.mode);

        const std::string failed = TestSupport::RunUnprivileged([&]() -> std::string {
            Engine::World game;
            game.SetContentRoot(content);
            game.LoadScene("Main");
            auto& container = DependencyContainer::Instance();
            if (container.SaveProblem().find("Permission denied") == std::string::npos)
                return "no line saying why: '" + container.SaveProblem() + "'";
            if (container.PlayerProfile->coins != 100)
                return "the game did not start with a new profile";
            container.Save();
            return container.FailedSaves() == 1 ? "" : "the refused save was not counted";
        });
        EXPECT_EQ(failed, "") << c.what;
        EXPECT_EQ(Engine::ReadFileBytes(SavePath()), before) << c.what;
        EXPECT_EQ(ModeOf(SavePath()), c.mode) << c.what;
        EXPECT_TRUE(KeptCopies(data.Path()).empty()) << c.what;
        fs::remove(SavePath());
    }
}

TEST_F(DependencyContainerTest, ADamagedSaveThatCannotBeKeptAsideIsNeverOverwritten) {
    const std::vector<std::uint8_t> damaged(64, 0x5a);
    Engine::ReplaceFileAtomically(SavePath(), damaged);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full{8, previous.rlim_max}; // a nearly full disk: the copy cannot be written whole
    setrlimit(RLIMIT_FSIZE, &full);
    Engine::CaptureLog log;
    world.LoadScene("Main");
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, handler);
    auto& container = DependencyContainer::Instance();
    EXPECT_NE(container.SaveProblem().find("no copy of it could be kept"), std::string::npos)
        << container.SaveProblem();
    const auto warnings = log.Messages(Engine::LogLevel::Warning);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), container.SaveProblem()), warnings.end());
    container.Save();
    EXPECT_EQ(Engine::ReadFileBytes(SavePath()), damaged);
    EXPECT_TRUE(KeptCopies(data.Path()).empty());
}

TEST_F(DependencyContainerTest, EveryDamagedSaveIsKeptUnderANameOfItsOwnUpToTenAndTheOldestMakesRoom) {
    std::vector<std::vector<std::uint8_t>> damaged;
    const mode_t modes[] = {0644, 0400, 0600};
    for (int start = 0; start < 11; ++start) {
        damaged.push_back(std::vector<std::uint8_t>(20, static_cast<std::uint8_t>(start + 1)));
        Engine::ReplaceFileAtomically(SavePath(), damaged.back());
        ::chmod(SavePath().c_str(), modes[start % 3]);
        Engine::World game;
        game.SetContentRoot(content);
        game.LoadScene("Main");
        EXPECT_TRUE(DependencyContainer::Instance().SaveProblem().empty());
    }
    const std::string bad = SavePath() + ".bad";
    std::vector<std::string> expected{"save.dat.bad"};
    for (int number = 2; number <= 10; ++number)
        expected.push_back("save.dat.bad." + std::to_string(number));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(KeptCopies(data.Path()), expected);
    EXPECT_EQ(Engine::ReadFileBytes(bad), damaged[10]) << "the oldest copy made room for the newest";
    EXPECT_EQ(Engine::ReadFileBytes(bad + ".2"), damaged[1]);
    EXPECT_EQ(Engine::ReadFileBytes(bad + ".10"), damaged[9]);
    EXPECT_EQ(ModeOf(bad + ".2"), 0400u) << "the original's mode";
    EXPECT_EQ(ModeOf(bad + ".4"), 0600u) << "tighter than the original's 0644";
}

TEST_F(DependencyContainerTest, ASaveWithValuesTheTablesDoNotHaveIsRepairedFieldByFieldAndTheOriginalKept) {
    // Also what a content update that shortens a table does to a save that was valid before it.
    auto out = std::make_shared<Profiles::PlayerProfile>();
    out->dungeon = 999;
    out->accountLevel = -1;
    out->coins = -5;
    out->AddElement(EElementType::Fire, -2);
    out->elements[0]->level = -1;
    Profiles::SaveService(SavePath()).Write(out);
    const auto original = Engine::ReadFileBytes(SavePath());

    Engine::CaptureLog log;
    world.LoadScene("Main");
    auto& container = DependencyContainer::Instance();
    const auto& profile = *container.PlayerProfile;
    EXPECT_EQ(profile.dungeon, 1);
    EXPECT_EQ(profile.accountLevel, 0);
    EXPECT_EQ(profile.coins, 0);
    EXPECT_EQ(profile.elements[0]->count, 0);
    EXPECT_EQ(profile.elements[0]->level, 0);
    EXPECT_EQ(container.LevelType(), EElementType::Sand);
    const auto warnings = log.Messages(Engine::LogLevel::Warning);
    for (const char* field : {"dungeon", "accountLevel", "coins", "elements[0].count", "elements[0].level"})
        EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                                [&](const std::string& w) {
                                    return w.starts_with(std::string("The save file's ") + field + " was");
                                }),
                  1)
            << field;
    EXPECT_EQ(Engine::ReadFileBytes(SavePath() + ".bad"), original);
    EXPECT_EQ(Profiles::SaveService(SavePath()).Read().profile->dungeon, 1)
        << "the repaired profile is saved";

    Engine::CaptureLog again;
    Engine::World next;
    next.SetContentRoot(content);
    next.LoadScene("Main");
    EXPECT_TRUE(again.Messages(Engine::LogLevel::Warning).empty());
    EXPECT_EQ(KeptCopies(data.Path()).size(), 1u);
}

TEST_F(DependencyContainerTest, ASaveLargerThanAnyProfileIsMovedAsideUnreadAndTheGameSavesAnew) {
    std::ofstream(SavePath()) << "";
    ASSERT_EQ(::truncate(SavePath().c_str(), 100LL << 30), 0); // sparse: 100 GB that take no disk
    Engine::CaptureLog log;
    world.LoadScene("Main");
    auto& container = DependencyContainer::Instance();
    EXPECT_EQ(container.PlayerProfile->coins, 100);
    EXPECT_TRUE(container.SaveProblem().empty());
    EXPECT_EQ(fs::file_size(SavePath() + ".bad"), 100ULL << 30);
    container.Save();
    EXPECT_EQ(Profiles::SaveService(SavePath()).Read().profile->coins, 100);
}

TEST_F(DependencyContainerTest, ALinkThePlayerMadeToTheSaveKeepsWorkingAndOneOfAnotherUserIsNotFollowed) {
    const fs::path elsewhere = data.Path() / "synced";
    fs::create_directory(elsewhere);
    fs::create_symlink(elsewhere / "save.dat", SavePath());
    {
        Engine::World first;
        first.SetContentRoot(content);
        first.LoadScene("Main");
        DependencyContainer::Instance().PlayerProfile->coins = 77;
        DependencyContainer::Instance().Save();
    }
    EXPECT_TRUE(fs::is_symlink(SavePath()));
    EXPECT_EQ(Profiles::SaveService(elsewhere / "save.dat").Read().profile->coins, 77);
    {
        Engine::World next;
        next.SetContentRoot(content);
        next.LoadScene("Main");
        EXPECT_EQ(DependencyContainer::Instance().PlayerProfile->coins, 77);
    }
    if (::geteuid() != 0)
        GTEST_SKIP() << "a link of another user can only be planted by root";
    // Planted by another user: a private file must not be read, copied or written through it.
    const fs::path secret = data.Path() / "secret";
    std::ofstream(secret) << "private";
    ::chmod(secret.c_str(), 0600);
    fs::remove(SavePath());
    fs::create_symlink(secret, SavePath());
    TestSupport::GiveToUnprivilegedUser(SavePath());
    Engine::World planted;
    planted.SetContentRoot(content);
    planted.LoadScene("Main");
    auto& container = DependencyContainer::Instance();
    EXPECT_FALSE(container.SaveProblem().empty());
    container.Save();
    EXPECT_EQ(Engine::ReadFileText(secret), "private");
    EXPECT_TRUE(KeptCopies(data.Path()).empty());
}
