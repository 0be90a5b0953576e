#include "game/battle/encounters/Spawner.hpp"

#include "EncounterFixture.hpp"
#include "action/managers/LevelManager.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace EncounterTests;
using Tessivar::Battle::ElementalHealth;
using Tessivar::Battle::Spawner;
using SpawnObject = Tessivar::Battle::Spawner::SpawnObject;

namespace {

class SpawnerTest : public EncounterTest {
protected:
    /// The fixture's subscriptions, held for the whole test.
    std::vector<Engine::Connection> connections;
    SpawnerTest() { puff = &world.Templates().Create("Puff"); }

    /// A spawner on its own object with its spawn point as a child at (5, 0, 5).
    Spawner& MakeSpawner(const std::string& name, std::vector<SpawnObject> objects,
                         Spawner::SpawnType type = Spawner::SpawnType::Start, float radius = 0) {
        Engine::GameObject& object = world.CreateObject(name);
        object.SetActive(false);
        Engine::GameObject& point = world.CreateObject(name + " Point", &object);
        point.transform.SetLocalPosition({5, 0, 5});
        auto& spawner = object.AddComponent<Spawner>();
        spawner.objects = std::move(objects);
        spawner.spawnType = type;
        spawner.spawnPoint = &point;
        spawner.spawnPointRadius = radius;
        spawner.spawnEffect = puff;
        connections.push_back(spawner.OnComplete += [this, &spawner] {
            completions.push_back({spawner.Owner().name, Frame()});
        });
        object.SetActive(true);
        return spawner;
    }

    /// Ticks until `condition` holds after a frame; returns that frame (or -1 after `limit` frames).
    int64_t TickUntil(const std::function<bool()>& condition, int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            world.Tick(Step);
            if (condition())
                return Frame();
        }
        return -1;
    }

    static ElementalHealth& HealthOf(const Spawner& spawner, std::size_t index) {
        return *spawner.SpawnedObjects().at(index)->GetComponent<ElementalHealth>();
    }
    static EElementType TypeOf(const Spawner& spawner, std::size_t index) {
        return spawner.SpawnedObjects()
            .at(index)
            ->GetComponent<Tessivar::Battle::CharacterElementalType>()
            ->Type;
    }

    struct Completion {
        std::string spawner;
        int64_t frame;
        friend bool operator==(const Completion&, const Completion&) = default;
    };
    std::vector<Completion> completions;
    Engine::GameObject* puff = nullptr;
};

TEST_F(SpawnerTest, TheDelayedTheDeathFollowingAndTheImmediateEntryAppearFrameByFrame) {
    // The template is Fire at level 3; the entries give None (the dungeon's Lava), Water, None.
    Engine::GameObject& enemy = EnemyTemplate("Enemy", EElementType::Fire, 3);
    auto& model = enemy.AddComponent<Engine::SkinnedMeshRenderer>();
    auto lavaLook = std::make_shared<Engine::Material>("Lava skin");
    auto waterLook = std::make_shared<Engine::Material>("Water skin");
    auto& looks = *enemy.GetComponent<Tessivar::Battle::ElementalMaterialSwitcher>();
    looks.materials = {{EElementType::Lava, lavaLook}, {EElementType::Water, waterLook}};
    looks.models = {&model};

    Engine::Random::Shared().Seed(7);
    Engine::Random expected(7);
    Spawner& spawner = MakeSpawner(
        "Room",
        {{1, &enemy, EElementType::None}, {-1, &enemy, EElementType::Water}, {0, &enemy, EElementType::None}},
        Spawner::SpawnType::Start, 2);
    Engine::GameObject& point = *spawner.spawnPoint;

    RunToFrame(40);
    EXPECT_TRUE(spawner.SpawnedObjects().empty()) << "nothing spawns while the battle is frozen";
    level->IsFreeze = false; // seen by the spawner in frame 41

    const auto spawned = [&](std::size_t count) {
        return [&spawner, count] {
            return spawner.SpawnedObjects().size() == count;
        };
    };
    EXPECT_EQ(TickUntil(spawned(1)), 61) << "A appears 1 s after the unfreeze";
    Engine::GameObject& a = *spawner.SpawnedObjects()[0];
    EXPECT_EQ(a.Parent(), &point);
    EXPECT_EQ(TypeOf(spawner, 0), EElementType::Lava) << "None stands for the dungeon's enemy element";
    EXPECT_EQ(a.GetComponent<Tessivar::Battle::CharacterElementalType>()->Level, 3) << "the level stays";
    EXPECT_EQ(a.GetComponent<Engine::SkinnedMeshRenderer>()->SharedMaterial(), lavaLook)
        << "the look follows the element at once, before the enemy's own first frame";

    RunToFrame(70);
    HealthOf(spawner, 0).Kill(); // seen in frame 71
    EXPECT_EQ(TickUntil(spawned(2)), 81) << "B appears 0.5 s after A's health reached 0";
    EXPECT_EQ(TypeOf(spawner, 1), EElementType::Water);
    EXPECT_EQ(TickUntil(spawned(3)), 82) << "C follows B at the next frame";
    EXPECT_EQ(TypeOf(spawner, 2), EElementType::Lava);

    // Each entry drew x, then z, in [-2, 2]; its effect sits at the same local place.
    ASSERT_EQ(point.ChildCount(), 6u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        const float x = expected.Range(-2.0f, 2.0f);
        const float z = expected.Range(-2.0f, 2.0f);
        const Engine::Vector3 place{x, 0, z};
        EXPECT_EQ(point.Child(2 * i).transform.LocalPosition(), place);
        EXPECT_THAT(point.Child(2 * i).name, ::testing::StartsWith("Enemy"));
        EXPECT_EQ(point.Child(2 * i + 1).transform.LocalPosition(), place);
        EXPECT_THAT(point.Child(2 * i + 1).name, ::testing::StartsWith("Puff"));
    }

    RunToFrame(90);
    EXPECT_FALSE(spawner.IsComplete());
    HealthOf(spawner, 1).Kill();
    world.DestroyNow(*spawner.SpawnedObjects()[2]);
    EXPECT_EQ(TickUntil([&] { return spawner.IsComplete(); }), 92)
        << "the checks run every 0.1 s from the last entry on (frames 84, 86, ...), not every frame";
    Frames(40);
    EXPECT_THAT(completions, ::testing::ElementsAre(Completion{"Room", 92}));
}

TEST_F(SpawnerTest, AnEnemyStillAliveHoldsTheCompletion) {
    Engine::GameObject& enemy = EnemyTemplate("Enemy");
    Spawner& spawner =
        MakeSpawner("Room", {{0, &enemy, EElementType::None}, {0, &enemy, EElementType::None}});
    level->IsFreeze = false;
    RunToFrame(20);
    ASSERT_EQ(spawner.SpawnedObjects().size(), 2u);
    HealthOf(spawner, 1).Kill();
    Frames(40);
    EXPECT_FALSE(spawner.IsComplete()) << "the first enemy is still active";
    EXPECT_TRUE(completions.empty());
    HealthOf(spawner, 0).Kill();
    Frames(2);
    EXPECT_TRUE(spawner.IsComplete());
}

TEST_F(SpawnerTest, ListsWithoutEnemiesCompleteAfterTheirWaitsAndOneCheck) {
    struct Case {
        const char* name;
        std::vector<SpawnObject> objects;
        int64_t completionFrame; // the unfreeze is seen in frame 5
    };
    const Case cases[] = {
        {"an empty list completes 0.1 s after the unfreeze", {}, 7},
        {"entries without a template still wait",
         {{0.5f, nullptr, EElementType::None}, {0.25f, nullptr}},
         22},
        {"a zero delay still waits a frame", {{0, nullptr}}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completions.clear();
        level->IsFreeze = true;
        const int64_t start = Frame();
        Spawner& spawner = MakeSpawner(c.name, c.objects);
        RunToFrame(start + 4);
        level->IsFreeze = false;
        EXPECT_EQ(TickUntil([&] { return spawner.IsComplete(); }), start + c.completionFrame);
        EXPECT_EQ(completions.size(), 1u);
        world.DestroyNow(spawner.Owner());
    }
}

TEST_F(SpawnerTest, ADeathWaitWithNoEnemyBeforeItIsReportedAndTheRestGoesOn) {
    Engine::GameObject& enemy = EnemyTemplate("Enemy");
    struct Case {
        const char* name;
        std::vector<SpawnObject> objects;
        int64_t firstSpawnFrame; // the unfreeze is seen in frame 2
    };
    const Case cases[] = {
        {"first entry", {{-1, &enemy}, {0, &enemy}}, 12},
        {"after an entry without a template", {{0, nullptr}, {-1, &enemy}, {0, &enemy}}, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        const int64_t start = Frame();
        level->IsFreeze = true;
        Spawner& broken = MakeSpawner("Broken", c.objects);
        Spawner& sound = MakeSpawner("Sound", {{0.5f, &enemy}});
        RunToFrame(start + 1);
        level->IsFreeze = false;
        EXPECT_EQ(TickUntil([&] { return !broken.SpawnedObjects().empty(); }), start + c.firstSpawnFrame)
            << "the entry waits the 0.5 s that follow a death";
        EXPECT_THAT(ErrorsWith("Spawner on 'Broken'"),
                    ::testing::ElementsAre(::testing::HasSubstr("no earlier entry spawned one")));
        EXPECT_EQ(TickUntil([&] { return broken.SpawnedObjects().size() == 2; }),
                  start + c.firstSpawnFrame + 1);
        HealthOf(broken, 0).Kill();
        HealthOf(broken, 1).Kill();
        EXPECT_NE(TickUntil([&] { return broken.IsComplete(); }, 4), -1)
            << "the broken spawner still completes";
        EXPECT_EQ(sound.SpawnedObjects().size(), 1u) << "the other spawner is untouched";
        world.DestroyNow(broken.Owner());
        world.DestroyNow(sound.Owner());
    }
}

TEST_F(SpawnerTest, ATriggerSpawnerStartsOnceWhenSomethingEntersItsAreaAndLeavesOthersOnItListening) {
    Engine::GameObject& enemy = EnemyTemplate("Enemy");
    level->IsFreeze = false;
    TopDown::TriggerRelay& area = Area("Entrance", {0, 0, 0});
    Spawner& spawner = MakeSpawner("Room", {{0, &enemy}}, Spawner::SpawnType::Trigger);
    spawner.trigger = &area;
    Spawner& neighbour = MakeSpawner("Hall", {{0, &enemy}}, Spawner::SpawnType::Trigger);
    neighbour.trigger = &area;
    Spawner& blind = MakeSpawner("Blind", {{0, &enemy}}, Spawner::SpawnType::Trigger);
    Engine::GameObject& hero = Walker("Hero");
    Frames(40);
    EXPECT_TRUE(spawner.SpawnedObjects().empty()) << "nothing has entered yet";

    hero.transform.SetPosition({0, 0, 0});
    const int64_t entered = Frame() + 1;
    EXPECT_EQ(TickUntil([&] { return !spawner.SpawnedObjects().empty(); }), entered + 2)
        << "the enter starts the sequence, which sees the unfreeze a frame later and waits one more";
    EXPECT_EQ(neighbour.SpawnedObjects().size(), 1u) << "the other spawner on the area started too";
    EXPECT_EQ(area.onEnter.RuntimeCount(), 0u) << "each spawner removed its own listener";

    hero.transform.SetPosition({100, 0, 100});
    Frames(2);
    hero.transform.SetPosition({0, 0, 0});
    Frames(40);
    EXPECT_EQ(spawner.SpawnedObjects().size(), 1u) << "a second entry starts nothing";
    EXPECT_EQ(neighbour.SpawnedObjects().size(), 1u);
    EXPECT_TRUE(blind.SpawnedObjects().empty()) << "a trigger spawner without an area never spawns";
    EXPECT_FALSE(blind.IsComplete());
}

TEST_F(SpawnerTest, AChainedSpawnerRunsAfterEveryCompletionAndWaitsForEverythingItEverSpawned) {
    Engine::GameObject& enemy = EnemyTemplate("Enemy");
    level->IsFreeze = false;
    Spawner& source = MakeSpawner("Source", {{100, nullptr}});
    Spawner& chained = MakeSpawner("Chained", {{0, &enemy}}, Spawner::SpawnType::AnotherSpawnComplete);
    chained.anotherSpawner = &source;
    Spawner& orphan = MakeSpawner("Orphan", {{0, &enemy}}, Spawner::SpawnType::AnotherSpawnComplete);
    Frames(10);
    EXPECT_TRUE(chained.SpawnedObjects().empty()) << "it waits for the source";

    // Completions of the source, raised as a finished sequence raises them.
    source.OnComplete.Invoke();
    Frames(10);
    ASSERT_EQ(chained.SpawnedObjects().size(), 1u);
    source.OnComplete.Invoke();
    Frames(10);
    ASSERT_EQ(chained.SpawnedObjects().size(), 2u) << "every completion runs the list again";

    HealthOf(chained, 1).Kill();
    Frames(10);
    EXPECT_FALSE(chained.IsComplete()) << "the enemy of the first run is still alive";
    HealthOf(chained, 0).Kill();
    Frames(2);
    EXPECT_TRUE(chained.IsComplete());
    const auto chainedCompletions = std::count_if(completions.begin(), completions.end(),
                                                  [](const Completion& c) { return c.spawner == "Chained"; });
    EXPECT_EQ(chainedCompletions, 2) << "each run raises its own completion";
    EXPECT_TRUE(orphan.SpawnedObjects().empty()) << "a chained spawner without a source never spawns";
}

TEST_F(SpawnerTest, WithoutTheGameLevelManagerNothingSpawnsAndTheErrorNamesTheSpawner) {
    enum class Manager { None, Framework };
    for (Manager manager : {Manager::None, Manager::Framework}) {
        SCOPED_TRACE(manager == Manager::None ? "no level manager" : "the framework's level manager");
        log.Clear();
        if (level) {
            world.DestroyNow(level->Owner());
            level = nullptr;
        }
        Engine::GameObject* plain = nullptr;
        if (manager == Manager::Framework) {
            plain = &world.CreateObject("Plain level");
            plain->AddComponent<TopDown::LevelManager>();
        }
        Engine::GameObject& enemy = EnemyTemplate("Enemy");
        Spawner& spawner = MakeSpawner("Room", {{0, &enemy}});
        Frames(10);
        EXPECT_TRUE(spawner.SpawnedObjects().empty());
        EXPECT_THAT(ErrorsWith("Tessivar.Battle.Spawner on 'Room'"),
                    ::testing::ElementsAre(::testing::HasSubstr("no game level manager")));
        world.DestroyNow(spawner.Owner());
        if (plain)
            world.DestroyNow(*plain);
    }
}

} // namespace
