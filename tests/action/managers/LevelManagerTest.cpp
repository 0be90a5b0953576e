#include "action/managers/LevelManager.hpp"

#include "ManagersFixture.hpp"
#include "action/character/Character.hpp"
#include "action/managers/FollowCamera.hpp"
#include "action/managers/FrameworkEvents.hpp"
#include "action/managers/GameManager.hpp"
#include "engine/core/Log.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace ManagersTests;
using TopDown::Character;
using TopDown::CharacterType;
using TopDown::LevelManager;

namespace {

class LevelManagerTest : public ManagersTest {
protected:
    /// A character template of that name and type.
    Character& Template(const std::string& name, CharacterType type) {
        auto& character = world.Templates().Create(name).AddComponent<Character>();
        character.characterType = type;
        return character;
    }
    /// A level manager on an inactive object, to be set up before it is created.
    LevelManager& Level(bool withSpawnPoint) {
        auto& object = Object("Level", false);
        auto& level = object.AddComponent<LevelManager>();
        if (withSpawnPoint) {
            auto& spawn = Object("Spawn");
            spawn.transform.SetPosition(SpawnAt);
            level.initialSpawnPoint = &spawn;
        }
        return level;
    }
    static std::vector<std::string> Names(const std::vector<Engine::Ref<Character>>& characters) {
        std::vector<std::string> out;
        for (const auto& c : characters)
            out.push_back(c ? c->Owner().name : "<none>");
        return out;
    }
    static constexpr Engine::Vector3 SpawnAt{5, 0, -2};
};

struct PlacementCase {
    const char* what;
    bool stored;     // the game manager carries a character
    bool placed;     // the scene lists characters of its own
    bool spawnPoint; // the level has an initial spawn point
    std::vector<std::string> players;
    int warnings;
    int charactersInScene; // after the placement
};

class PlacementTest : public LevelManagerTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, PlayersComeFromTheStoredCharacterThePlacedOnesOrTheTemplates) {
    const PlacementCase& c = GetParam();
    LevelManager& level = Level(c.spawnPoint);
    level.playableCharacters = {&Template("Hero", CharacterType::Player),
                                &Template("Ally", CharacterType::AI)};
    if (c.placed)
        for (const char* name : {"Placed1", "Placed2"})
            level.sceneCharacters.emplace_back(Object(name).AddComponent<Character>());
    if (c.stored)
        Object("Game").AddComponent<TopDown::GameManager>().storedCharacter =
            &Template("Stored", CharacterType::Player);
    auto& camera = Object("Camera").AddComponent<TopDown::FollowCamera>();
    std::vector<TopDown::FrameworkEvent> events;
    const Engine::Connection listening = world.Service<TopDown::FrameworkEvents>().Raised +=
        [&](const TopDown::FrameworkEvent& e) {
            events.push_back(e);
        };

    Engine::CaptureLog log;
    level.Owner().SetActive(true);
    EXPECT_TRUE(level.players.empty()) << "placing waits for the first frame";
    world.Tick(Step);

    EXPECT_EQ(Names(level.players), c.players);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), static_cast<std::size_t>(c.warnings));
    for (const std::string& warning : log.Messages(Engine::LogLevel::Warning))
        EXPECT_EQ(warning, LevelManager::NotAPlayerWarning);
    EXPECT_EQ(world.FindObjectsOfType<Character>().size(), static_cast<std::size_t>(c.charactersInScene));
    if (!c.placed)
        for (const auto& player : level.players) {
            EXPECT_EQ(player->Owner().GetScene(), &world.ActiveScene()) << "a copy, not the template";
            EXPECT_EQ(player->Owner().transform.Position(), c.spawnPoint ? SpawnAt : Engine::Vector3::Zero());
            EXPECT_EQ(player->Owner().transform.Rotation(), Engine::Quaternion::Identity());
        }
    ASSERT_FALSE(level.players.empty());
    EXPECT_EQ(level.Hero(), level.players[0].Get());
    EXPECT_EQ(camera.target.Get(), &level.Hero()->Owner()) << "the camera follows the hero";
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, TopDown::FrameworkEventType::LevelStart);
    EXPECT_EQ(events[0].origin.Get(), &level.Hero()->Owner());
    EXPECT_EQ(LevelManager::Instance(world), &level);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementTest,
    ::testing::Values(
        PlacementCase{"templates_at_the_spawn_point", false, false, true, {"Hero", "Ally"}, 1, 2},
        PlacementCase{"templates_without_a_spawn_point", false, false, false, {"Hero", "Ally"}, 1, 2},
        PlacementCase{"placed_characters", false, true, true, {"Placed1", "Placed2"}, 0, 2},
        PlacementCase{"stored_character_first", true, true, true, {"Stored"}, 0, 3}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

TEST_F(LevelManagerTest, NothingToPlaceLeavesNoPlayersAndTheCameraAlone) {
    LevelManager& level = Level(true);
    level.playableCharacters = {nullptr};
    auto& camera = Object("Camera").AddComponent<TopDown::FollowCamera>();
    level.Owner().SetActive(true);
    world.Tick(Step);
    EXPECT_TRUE(level.players.empty());
    EXPECT_EQ(level.Hero(), nullptr);
    EXPECT_FALSE(camera.target);
}

TEST_F(LevelManagerTest, TheSpawnPointIsReadAtCreation) {
    LevelManager& level = Level(true);
    level.playableCharacters = {&Template("Hero", CharacterType::Player)};
    level.Owner().SetActive(true);
    level.initialSpawnPoint->transform.SetPosition({100, 0, 100});
    world.Tick(Step);
    EXPECT_EQ(level.InitialSpawnPointPosition(), SpawnAt);
    EXPECT_EQ(level.Hero()->Owner().transform.Position(), SpawnAt);
}

struct JournalingLevel : LevelManager {
    std::vector<std::string>* journal = nullptr;
    void SetUpPlayableCharacter(Character& character) override {
        journal->push_back("set up " + character.Owner().name + " as player " +
                           std::to_string(players.size()));
    }
    void OnPlayableCharactersSpawned() override {
        journal->push_back("spawned " + std::to_string(players.size()));
    }
    void Initialization() override {
        journal->push_back("initialise");
        LevelManager::Initialization();
    }
};

TEST_F(LevelManagerTest, ADerivedManagerSetsUpEachTemplateCopyBeforeItJoinsThenHearsTheyAllDid) {
    std::vector<std::string> journal;
    auto& object = Object("Level", false);
    auto& level = object.AddComponent<JournalingLevel>();
    level.journal = &journal;
    level.playableCharacters = {&Template("Hero", CharacterType::Player), nullptr,
                                &Template("Sidekick", CharacterType::AI)};
    auto& camera = Object("Camera").AddComponent<TopDown::FollowCamera>();
    Engine::CaptureLog log;
    object.SetActive(true);
    Frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"set up Hero as player 0", "set up Sidekick as player 1",
                                                 "spawned 2", "initialise"}));
    EXPECT_EQ(Names(level.players), (std::vector<std::string>{"Hero", "Sidekick"}));
    EXPECT_EQ(
        log.Messages(Engine::LogLevel::Error),
        std::vector<std::string>{"Making the hero of (anonymous namespace)::JournalingLevel on 'Level' in scene "
                                 "'Untitled' failed: the field playableCharacters/1 is empty; it was skipped"});
    EXPECT_EQ(camera.target.Get(), world.ActiveScene().FindRoot("Hero"));
    EXPECT_EQ(LevelManager::Instance(world), &level);
}

TEST_F(LevelManagerTest, CharactersPlacedInTheSceneGetNoSetUpFromADerivedManager) {
    std::vector<std::string> journal;
    auto& object = Object("Level", false);
    auto& level = object.AddComponent<JournalingLevel>();
    level.journal = &journal;
    level.playableCharacters = {&Template("Hero", CharacterType::Player)};
    level.sceneCharacters = {&Object("Placed").AddComponent<Character>()};
    object.SetActive(true);
    Frames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"initialise"});
    EXPECT_EQ(Names(level.players), std::vector<std::string>{"Placed"});
}

} // namespace
