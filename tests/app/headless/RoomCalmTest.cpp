#include "app/headless/RoomCalm.hpp"

#include "action/character/Character.hpp"
#include "action/health/Health.hpp"
#include "action/managers/TriggerRelay.hpp"
#include "engine/core/World.hpp"
#include "game/battle/LevelManager.hpp"
#include "game/battle/encounters/BotRoute.hpp"
#include "game/battle/encounters/Spawner.hpp"

#include <gtest/gtest.h>

namespace HeadlessTests {

namespace {

using Tessivar::Battle::Spawner;

/// A route with two rooms: hold points at (0, 0, 0) and (0, 0, 10), a waypoint between them, and a hold
/// index past the route's end; a frozen game level manager for the spawners to wait on.
class RoomCalmTest : public ::testing::Test {
protected:
    RoomCalmTest() {
        route.waypoints = {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}};
        route.holdPoints = {0, 2, 7};
        Engine::GameObject& levelObject = world.CreateObject("Level");
        levelObject.SetActive(false);
        level = &levelObject.AddComponent<Tessivar::Battle::LevelManager>();
        levelObject.SetActive(true);
    }

    TopDown::Character& Fighter(const std::string& name, Engine::Vector3 at,
                                TopDown::CharacterType type = TopDown::CharacterType::AI) {
        Engine::GameObject& object = world.CreateObject(name);
        object.SetActive(false);
        object.transform.SetPosition(at);
        object.AddComponent<TopDown::Health>();
        auto& character = object.AddComponent<TopDown::Character>();
        character.characterType = type;
        object.SetActive(true);
        return character;
    }
    Spawner& MakeSpawner(const std::string& name, Spawner::SpawnType type, Engine::Vector3 point,
                         float firstDelay = 1) {
        Engine::GameObject& pointObject = world.CreateObject(name + "Point");
        pointObject.transform.SetPosition(point);
        Engine::GameObject& object = world.CreateObject(name);
        object.SetActive(false);
        auto& spawner = object.AddComponent<Spawner>();
        spawner.spawnType = type;
        spawner.spawnPoint = &pointObject;
        // An entry without a template spawns nothing but still waits.
        spawner.objects = {Spawner::SpawnObject{firstDelay, nullptr}};
        return spawner;
    }
    TopDown::TriggerRelay& Area() {
        Engine::GameObject& object = world.CreateObject("Area");
        return object.AddComponent<TopDown::TriggerRelay>();
    }
    Headless::RoomState Room(std::size_t hold) { return Headless::LookAtRoom(world, route, hold, {0, 0, 0}); }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 20); ++i)
            world.Tick(0.05f);
    }

    Engine::World world;
    Tessivar::Battle::BotRoute& route =
        world.CreateObject("Route").AddComponent<Tessivar::Battle::BotRoute>();
    Tessivar::Battle::LevelManager* level = nullptr;
};

TEST_F(RoomCalmTest, TheRoomsAreTheValidHoldPointsAndEachPlaceBelongsToTheNearest) {
    EXPECT_EQ(Headless::ValidHoldPoints(route), (std::vector<std::size_t>{0, 2}));
    const std::pair<Engine::Vector3, std::size_t> cases[] = {
        {{0, 0, 1}, 0},
        {{0, 0, 4}, 0},
        {{0, 0, 5}, 0} /* a tie goes to the earlier room */,
        {{3, 0, 9}, 1},
        {{0, 100, 6}, 1} /* height is no distance */,
        {{-50, 0, -50}, 0},
    };
    for (const auto& [at, room] : cases)
        EXPECT_EQ(Headless::RoomOf(route, at), room) << at.x << ", " << at.y << ", " << at.z;
    route.holdPoints = {-1, 3};
    EXPECT_EQ(Headless::RoomOf(route, {0, 0, 0}), std::nullopt);
}

TEST_F(RoomCalmTest, OnlyTheRoomsLivingEnemiesKeepItFromBeingCalm) {
    EXPECT_TRUE(Room(0).Calm());
    Fighter("Near", {1, 0, 1});
    Fighter("Far", {0, 0, 3});
    Fighter("NextRoom", {0, 0, 11});
    Fighter("Hero", {0, 0, 1}, TopDown::CharacterType::Player);
    Fighter("Fallen", {0, 0, 2}).CharacterHealth()->Kill();
    Fighter("Away", {0, 0, 2}).Owner().SetActive(false);
    const Headless::RoomState first = Room(0);
    EXPECT_EQ(first.enemies, 2);
    EXPECT_FALSE(first.Calm());
    ASSERT_TRUE(first.nearestEnemy);
    EXPECT_EQ(first.nearestEnemy->x, 1);
    EXPECT_EQ(Room(1).enemies, 1);
}

TEST_F(RoomCalmTest, ASpawnerHoldsItsRoomFromItsBeginningUntilItCompletes) {
    Spawner& start = MakeSpawner("Start", Spawner::SpawnType::Start, {0, 0, 1});
    Spawner& chained = MakeSpawner("Chained", Spawner::SpawnType::AnotherSpawnComplete, {1, 0, 0});
    chained.anotherSpawner = &start;
    TopDown::TriggerRelay& area = Area();
    Spawner& byArea = MakeSpawner("ByArea", Spawner::SpawnType::Trigger, {0, 0, 9});
    byArea.trigger = &area;
    Spawner& elsewhere = MakeSpawner("Elsewhere", Spawner::SpawnType::Start, {0, 0, 12});
    for (Spawner* spawner : {&start, &chained, &byArea, &elsewhere})
        spawner->Owner().SetActive(true);
    elsewhere.SetEnabled(false);
    Run(0.1f);

    // The start spawner has begun (it waits for the battle); the others wait for what starts them.
    EXPECT_EQ(Room(0).busySpawners, 1);
    EXPECT_TRUE(Room(1).Calm()) << "an area not yet entered, and a spawner switched off";
    area.onEnter.Invoke(area.Owner());
    EXPECT_EQ(Room(1).busySpawners, 1) << "entered";

    level->IsFreeze = false;
    Run(1.3f);
    EXPECT_TRUE(start.IsComplete());
    EXPECT_EQ(Room(0).busySpawners, 1) << "the chained spawner began when the one before it completed";
    Run(1.3f);
    EXPECT_TRUE(Room(0).Calm());
    EXPECT_TRUE(Room(1).Calm());
}

} // namespace

} // namespace HeadlessTests
