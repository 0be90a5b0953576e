#include "EncounterFixture.hpp"
#include "action/managers/GUIManager.hpp"
#include "engine/media/Animator.hpp"
#include "engine/reflect/Registry.hpp"
#include "game/battle/encounters/AIActionDeathWithDamage.hpp"
#include "game/battle/encounters/Bomb.hpp"
#include "game/battle/encounters/Door.hpp"
#include "game/battle/encounters/Finish.hpp"
#include "game/battle/encounters/HealthBox.hpp"
#include "game/battle/encounters/Rotate_self.hpp"
#include "game/battle/encounters/SceneListPopupFieldAttribute.hpp"
#include "game/battle/encounters/Spawner.hpp"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <typeindex>
#include <unistd.h>

using namespace EncounterTests;
using Tessivar::Attributes::SceneListPopupFieldAttribute;
namespace fs = std::filesystem;

namespace {

TEST(EncounterTypesTest, EveryEncounterComponentIsRegisteredUnderItsQualifiedName) {
    Tessivar::RegisterEncounterTypes();
    struct Case {
        const char* name;
        std::type_index type;
    };
    const Case cases[] = {
        {"Tessivar.Battle.Spawner", typeid(Tessivar::Battle::Spawner)},
        {"Tessivar.Battle.Door", typeid(Tessivar::Battle::Door)},
        {"Tessivar.Battle.Finish", typeid(Tessivar::Battle::Finish)},
        {"Tessivar.Battle.HealthBox", typeid(Tessivar::Battle::HealthBox)},
        {"Tessivar.Battle.Bomb", typeid(Tessivar::Battle::Bomb)},
        {"Rotate_self", typeid(Rotate_self)},
        {"Tessivar.Battle.AIActionDeathWithDamage", typeid(Tessivar::Battle::AIActionDeathWithDamage)},
    };
    const auto& registry = Engine::Reflect::Registry::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* info = registry.Find(c.name);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->cppType, c.type);
        ASSERT_TRUE(info->createComponent);
        const auto made = info->createComponent();
        const Engine::Component& component = *made;
        EXPECT_EQ(std::type_index(typeid(component)), c.type);
    }
    const auto* spawnType = registry.Find("Tessivar.Battle.Spawner+SpawnType");
    ASSERT_NE(spawnType, nullptr);
    std::vector<std::pair<std::string, int64_t>> members;
    for (const auto& m : spawnType->enumMembers)
        members.emplace_back(m.name, m.value);
    EXPECT_THAT(members, ::testing::ElementsAre(std::pair<std::string, int64_t>{"Start", 0},
                                                std::pair<std::string, int64_t>{"Trigger", 1},
                                                std::pair<std::string, int64_t>{"AnotherSpawnComplete", 2}));
    const auto* action = registry.Find("Tessivar.Battle.AIActionDeathWithDamage");
    EXPECT_EQ(action->Base(), registry.Find(typeid(TopDown::AIAction)))
        << "the brain's action fields load too";
}

TEST(EncounterTypesTest, TheDungeonTablesSceneFieldIsMarkedAsASceneNameOfARegisteredField) {
    Tessivar::RegisterEncounterTypes();
    Tessivar::RegisterEncounterTypes(); // registering again marks nothing twice
    EXPECT_THAT(SceneListPopupFieldAttribute::MarkedFields(),
                ::testing::ElementsAre(SceneListPopupFieldAttribute::MarkedField{
                    "Tessivar.Configs.ConfigDungeons+Dungeon", "scene"}));
    EXPECT_FALSE(
        SceneListPopupFieldAttribute::IsMarked("Tessivar.Configs.ConfigDungeons+Dungeon", "coinsReward"));
    // A mark on a renamed or missing field would point the authoring tools at nothing.
    for (const auto& mark : SceneListPopupFieldAttribute::MarkedFields()) {
        SCOPED_TRACE(mark.typeName + "." + mark.fieldName);
        const auto* type = Engine::Reflect::Registry::Instance().Find(mark.typeName);
        ASSERT_NE(type, nullptr);
        const auto* field = type->FindField(mark.fieldName);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->type, std::type_index(typeid(std::string)));
    }
}

constexpr const char* Config = R"({
    "levels": {"levels": [{}]}, "accountLevels": {"levels": [{"health": 100}]},
    "dungeons": {"dungeons": [{"scene": "Room", "enemyType": "Lava"}]}})";

constexpr const char* Imp = R"({"name": "Imp", "layer": 9, "components": [
    {"type": "TopDown.Character", "characterType": "AI"},
    {"type": "Tessivar.Battle.CharacterElementalType", "id": "element", "Type": "None", "Level": 1},
    {"type": "Tessivar.Battle.ElementalMaterialSwitcher", "character": {"ref": "element"}},
    {"type": "Tessivar.Battle.ElementalHealth", "initialHealth": 10, "maximumHealth": 10,
     "removalOnDeath": "Deactivate"},
    {"type": "Tessivar.Battle.Bomb"}]})";

// One room: the hero's entrance starts the spawner, whose completion opens the door and arms the finish;
// a health box is bound to its touch area; a crystal spins.
constexpr const char* Room = R"({"objects": [
    {"name": "Container", "components": [
        {"type": "Tessivar.Common.DependencyContainer", "Config": {"asset": "config/game"}}]},
    {"name": "Level", "components": [
        {"type": "Tessivar.Battle.LevelManager", "config": {"asset": "config/game"}, "IsFreeze": false,
         "sceneCharacters": [{"ref": "hero"}]}]},
    {"name": "Canvas", "components": [{"type": "TopDown.GUIManager", "screens": [{"name": "win", "screen": {"ref": "victory"}}]}],
     "children": [{"name": "Victory", "id": "victory", "active": false}]},
    {"name": "Hero", "id": "hero", "layer": 8, "position": [100, 0, 0], "components": [
        {"type": "Engine.SphereCollider", "radius": 0.5},
        {"type": "TopDown.Character", "characterType": "Player"},
        {"type": "TopDown.Health", "initialHealth": 100, "maximumHealth": 100}]},
    {"name": "Entrance", "id": "entrance", "position": [0, 0, -10], "components": [
        {"type": "Engine.BoxCollider", "isTrigger": true, "size": [2, 1, 2]},
        {"type": "TopDown.TriggerRelay", "triggerLayers": [8]}]},
    {"name": "Pit", "id": "pit", "position": [0, 0, 0]},
    {"name": "Spawner", "components": [
        {"type": "Tessivar.Battle.Spawner", "id": "spawner", "spawnType": "Trigger",
         "trigger": {"ref": "entrance"}, "spawnPoint": {"ref": "pit"}, "spawnPointRadius": 1,
         "spawnEffect": {"template": "Puff"},
         "objects": [{"delay": 0.5, "objectTemplate": {"template": "Imp"}, "type": "Water"}]}]},
    {"name": "Door", "position": [0, 0, 10], "components": [
        {"type": "Engine.Animator"},
        {"type": "Tessivar.Battle.Door", "spawners": [{"ref": "spawner"}], "arrow": {"ref": "doorArrow"},
         "closingTrigger": {"ref": "behind"}}]},
    {"name": "DoorArrow", "id": "doorArrow", "active": false},
    {"name": "Behind", "id": "behind", "position": [0, 0, 14], "components": [
        {"type": "Engine.BoxCollider", "isTrigger": true, "size": [2, 1, 2]},
        {"type": "TopDown.TriggerRelay", "triggerLayers": [8]}]},
    {"name": "BoxArea", "position": [6, 0, 14], "components": [
        {"type": "Engine.BoxCollider", "isTrigger": true, "size": [2, 1, 2]},
        {"type": "TopDown.TriggerRelay", "triggerLayers": [8],
         "onEnter": [{"target": {"ref": "box"}, "method": "OnHealth"}]}]},
    {"name": "Box", "components": [{"type": "Tessivar.Battle.HealthBox", "id": "box", "health": 30,
                                     "effect": {"ref": "sparkle"}}]},
    {"name": "Sparkle", "id": "sparkle", "active": false},
    {"name": "Exit", "id": "exit", "position": [0, 0, 20], "components": [
        {"type": "Engine.BoxCollider", "isTrigger": true, "size": [2, 1, 2]},
        {"type": "TopDown.TriggerRelay", "triggerLayers": [8]}]},
    {"name": "ExitArrow", "id": "exitArrow", "active": false},
    {"name": "Finish", "components": [{"type": "Tessivar.Battle.Finish", "trigger": {"ref": "exit"},
                                        "finishedSpawner": {"ref": "spawner"}, "arrow": {"ref": "exitArrow"}}]},
    {"name": "Crystal", "components": [{"type": "Rotate_self", "speed": 90, "x": 15}]}
]})";

class EncounterContentTest : public ::testing::Test {
protected:
    EncounterContentTest() {
        Tessivar::RegisterEncounterTypes();
        root = fs::temp_directory_path() / ("elements-encounters-" + std::to_string(::getpid()));
        Write("config/game.json", Config);
        Write("templates/Imp.json", Imp);
        Write("templates/Puff.json", R"({"name": "Puff"})");
        Write("scenes/Room.json", Room);
        world.SetContentRoot(root);
    }
    ~EncounterContentTest() override { fs::remove_all(root); }
    void Write(const std::string& relative, const char* text) const {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Tick(Step);
    }
    Engine::GameObject& Find(const char* name) {
        Engine::GameObject* found = world.ActiveScene().FindRoot(name);
        if (!found)
            throw std::runtime_error(std::string("no root object named ") + name);
        return *found;
    }
    Engine::GameObject& Victory() { return *Find("Canvas").FindChild("Victory"); }
    template <class T> T& Get(const char* name) { return *Find(name).GetComponent<T>(); }
    void WalkTo(Engine::Vector3 position) {
        Find("Hero").transform.SetPosition(position);
        Frames(2);
    }

    Engine::ScopedDataFolder data;
    Engine::CaptureLog log;
    fs::path root;
    Engine::World world;
};

TEST_F(EncounterContentTest, AnAuthoredRoomIsClearedFromTheEntranceToTheVictory) {
    world.LoadScene("Room");
    Frames(20);
    auto& spawner = Get<Tessivar::Battle::Spawner>("Spawner");
    EXPECT_TRUE(spawner.SpawnedObjects().empty()) << "the room waits for the hero";

    WalkTo({0, 0, -10});
    Frames(10);
    ASSERT_EQ(spawner.SpawnedObjects().size(), 1u);
    Engine::GameObject& imp = *spawner.SpawnedObjects()[0];
    EXPECT_EQ(imp.Parent(), &Find("Pit"));
    EXPECT_EQ(imp.GetComponent<Tessivar::Battle::CharacterElementalType>()->Type, EElementType::Water);
    EXPECT_NE(imp.GetComponent<Tessivar::Battle::Bomb>(), nullptr);
    EXPECT_LE(std::abs(imp.transform.LocalPosition().x), 1.0f);
    EXPECT_LE(std::abs(imp.transform.LocalPosition().z), 1.0f);
    EXPECT_FALSE(Get<Tessivar::Battle::Door>("Door").IsOpened());

    imp.GetComponent<Tessivar::Battle::ElementalHealth>()->Kill();
    Frames(8);
    EXPECT_TRUE(spawner.IsComplete());
    EXPECT_TRUE(Get<Tessivar::Battle::Door>("Door").IsOpened());
    EXPECT_TRUE(Find("DoorArrow").ActiveSelf());
    EXPECT_TRUE(Find("ExitArrow").ActiveSelf());

    WalkTo({0, 0, 14});
    EXPECT_EQ(Get<Engine::Animator>("Door").CurrentState(), "close") << "the door closed behind the hero";
    EXPECT_FALSE(Find("DoorArrow").ActiveSelf());

    auto& heroHealth = Get<TopDown::Health>("Hero");
    heroHealth.SetHealth(60);
    WalkTo({6, 0, 14});
    Frames(4);
    EXPECT_EQ(heroHealth.CurrentHealth(), 90) << "the authored touch listener used the box";
    EXPECT_TRUE(Find("Sparkle").ActiveSelf());

    EXPECT_FALSE(Victory().ActiveSelf());
    WalkTo({0, 0, 20});
    EXPECT_TRUE(Victory().ActiveSelf());

    EXPECT_GT(Get<Rotate_self>("Crystal").num, 0.0f);
    EXPECT_THAT(log.Messages(Engine::LogLevel::Error), ::testing::IsEmpty());
}

} // namespace
