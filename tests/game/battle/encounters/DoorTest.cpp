#include "game/battle/encounters/Door.hpp"

#include "EncounterFixture.hpp"
#include "engine/media/Animator.hpp"
#include "game/battle/encounters/Spawner.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace EncounterTests;
using Tessivar::Battle::Door;
using Tessivar::Battle::Spawner;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class DoorTest : public EncounterTest {
protected:
    /// An enemy placed in the scene, kept in place when it dies.
    TopDown::Health& PlacedEnemy(const std::string& name) {
        Engine::GameObject& object = world.CreateObject(name);
        object.SetActive(false);
        auto& health = object.AddComponent<TopDown::Health>();
        health.removalOnDeath = TopDown::DeathRemoval::Keep;
        object.SetActive(true);
        return health;
    }
    /// A spawner with nothing to spawn: it completes 0.1 s after the battle is unfrozen.
    Spawner& EmptySpawner(const std::string& name) {
        Engine::GameObject& object = world.CreateObject(name);
        object.SetActive(false);
        object.AddComponent<Spawner>().spawnPoint = &object;
        object.SetActive(true);
        return *object.GetComponent<Spawner>();
    }
    Door& MakeDoor(std::vector<Engine::Ref<TopDown::Health>> enemies,
                   std::vector<Engine::Ref<Spawner>> spawners, TopDown::TriggerRelay* closing = nullptr,
                   bool withAnimator = true) {
        Engine::GameObject& object = world.CreateObject("Door");
        object.SetActive(false);
        arrow = &world.CreateObject("Arrow");
        arrow->SetActive(false);
        if (withAnimator)
            object.AddComponent<Engine::Animator>();
        auto& door = object.AddComponent<Door>();
        door.arrow = arrow;
        door.enemies = std::move(enemies);
        door.spawners = std::move(spawners);
        door.closingTrigger = closing;
        object.SetActive(true);
        return door;
    }
    static std::vector<std::string> States(const Door& door) {
        std::vector<std::string> states;
        for (const auto& change : door.Owner().GetComponent<Engine::Animator>()->StateHistory())
            states.push_back(change.state);
        return states;
    }
    Engine::GameObject* arrow = nullptr;
};

TEST_F(DoorTest, TwoEnemiesAndASpawnerOpenTheDoorOnlyWhenAllAreDoneInAnyOrder) {
    enum class Step { FirstDies, SecondDies, SpawnerCompletes };
    const std::vector<std::vector<Step>> orders = {
        {Step::FirstDies, Step::SecondDies, Step::SpawnerCompletes},
        {Step::SpawnerCompletes, Step::FirstDies, Step::SecondDies},
        {Step::SecondDies, Step::SpawnerCompletes, Step::FirstDies},
    };
    for (std::size_t o = 0; o < orders.size(); ++o) {
        SCOPED_TRACE("order " + std::to_string(o));
        level->IsFreeze = true;
        TopDown::Health& first = PlacedEnemy("First");
        TopDown::Health& second = PlacedEnemy("Second");
        Spawner& spawner = EmptySpawner("Spawner");
        Door& door = MakeDoor({&first, &second}, {&spawner});
        Frames(4);
        for (std::size_t s = 0; s < orders[o].size(); ++s) {
            switch (orders[o][s]) {
            case Step::FirstDies:
                first.Kill();
                break;
            case Step::SecondDies:
                second.Kill();
                break;
            case Step::SpawnerCompletes:
                level->IsFreeze = false;
                break;
            }
            Frames(8); // a completion comes 3 frames after the unfreeze, the arrow 4 after that
            const bool last = s + 1 == orders[o].size();
            EXPECT_EQ(door.IsOpened(), last) << "after step " << s;
            EXPECT_EQ(arrow->ActiveSelf(), last) << "after step " << s;
        }
        EXPECT_EQ(door.CountDestroyed(), 2);
        EXPECT_THAT(States(door), ElementsAre("open"));
        for (Engine::GameObject* object :
             {&first.Owner(), &second.Owner(), &spawner.Owner(), &door.Owner(), arrow})
            world.DestroyNow(*object);
    }
}

TEST_F(DoorTest, TheArrowShowsTwoTenthsOfASecondAfterTheOpening) {
    TopDown::Health& guard = PlacedEnemy("Guard");
    Door& door = MakeDoor({&guard}, {});
    Frames(10);
    guard.Kill(); // between frames 10 and 11
    EXPECT_TRUE(door.IsOpened());
    EXPECT_EQ(door.Owner().GetComponent<Engine::Animator>()->CurrentState(), "open");
    RunToFrame(13);
    EXPECT_FALSE(arrow->ActiveSelf());
    RunToFrame(14);
    EXPECT_TRUE(arrow->ActiveSelf());
}

TEST_F(DoorTest, TheHeroStandingInTheClosingAreaClosesAnOpenDoorBehindIt) {
    TopDown::Health& guard = PlacedEnemy("Guard");
    TopDown::TriggerRelay& area = Area("Behind the door", {0, 0, 0});
    Door& door = MakeDoor({&guard}, {}, &area);
    Engine::GameObject& hero = Walker("Hero");
    Frames(2);
    guard.Kill();
    Frames(10);
    ASSERT_TRUE(arrow->ActiveSelf());

    hero.transform.SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_FALSE(arrow->ActiveSelf());
    EXPECT_THAT(States(door), ElementsAre("open", "close"));
    EXPECT_EQ(area.onStay.RuntimeCount(), 0u) << "the attempt happens once";

    hero.transform.SetPosition({100, 0, 100});
    Frames(2);
    hero.transform.SetPosition({0, 0, 0});
    Frames(5);
    EXPECT_THAT(States(door), ElementsAre("open", "close"));
}

TEST_F(DoorTest, AHeroInTheClosingAreaBeforeTheOpeningMeansTheDoorNeverCloses) {
    TopDown::Health& guard = PlacedEnemy("Guard");
    TopDown::TriggerRelay& area = Area("Behind the door", {0, 0, 0});
    Door& door = MakeDoor({&guard}, {}, &area);
    Engine::GameObject& hero = Walker("Hero");
    Frames(2);
    hero.transform.SetPosition({0, 0, 0});
    Frames(3);
    EXPECT_FALSE(door.IsOpened());
    EXPECT_THAT(States(door), IsEmpty()) << "a closed door is not closed again";

    guard.Kill();
    Frames(10);
    hero.transform.SetPosition({100, 0, 100});
    Frames(2);
    hero.transform.SetPosition({0, 0, 0});
    Frames(10);
    EXPECT_TRUE(door.IsOpened());
    EXPECT_TRUE(arrow->ActiveSelf());
    EXPECT_THAT(States(door), ElementsAre("open")) << "the door never closes";
}

TEST_F(DoorTest, EveryCheckThatFindsTheConditionsMetOpensAgain) {
    level->IsFreeze = false;
    Spawner& spawner = EmptySpawner("Spawner");
    Door& door = MakeDoor({}, {&spawner});
    Frames(10);
    ASSERT_TRUE(spawner.IsComplete());
    EXPECT_THAT(States(door), ElementsAre("open"));
    spawner.OnComplete.Invoke(); // as a later run of the spawner would
    EXPECT_THAT(States(door), ElementsAre("open", "open"));
}

TEST_F(DoorTest, ADoorWithoutAnAnimatorLogsItsErrorAndStillOpens) {
    TopDown::Health& guard = PlacedEnemy("Guard");
    Door& door = MakeDoor({&guard}, {}, nullptr, false);
    Frames(2);
    guard.Kill();
    Frames(5);
    EXPECT_TRUE(door.IsOpened());
    EXPECT_TRUE(arrow->ActiveSelf());
    EXPECT_THAT(ErrorsWith("Tessivar.Battle.Door on 'Door'"),
                ElementsAre(::testing::HasSubstr("no animator")));
    EXPECT_TRUE(guard.IsDead()) << "the death went on undisturbed";
}

} // namespace
