#include "game/battle/encounters/Finish.hpp"

#include "EncounterFixture.hpp"
#include "action/managers/GUIManager.hpp"
#include "game/battle/encounters/Spawner.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace EncounterTests;
using Tessivar::Battle::Finish;
using Tessivar::Battle::Spawner;

namespace {

class FinishTest : public EncounterTest {
protected:
    FinishTest() {
        Engine::GameObject& gui = world.CreateObject("GUI");
        gui.SetActive(false);
        victory = &world.CreateObject("Victory", &gui);
        victory->SetActive(false);
        gui.AddComponent<TopDown::GUIManager>().screens = {{TopDown::GUIManager::WinScreen, victory}};
        gui.SetActive(true);

        Engine::GameObject& enemy = EnemyTemplate("Boss");
        Engine::GameObject& room = world.CreateObject("Last room");
        room.SetActive(false);
        spawner = &room.AddComponent<Spawner>();
        spawner->spawnPoint = &room;
        spawner->objects = {{0, &enemy}};
        room.SetActive(true);

        area = &Area("Exit", {0, 0, 0});
        arrow = &world.CreateObject("Arrow");
        arrow->SetActive(false);
        Engine::GameObject& object = world.CreateObject("Finish");
        object.SetActive(false);
        auto& finish = object.AddComponent<Finish>();
        finish.trigger = area;
        finish.finishedSpawner = spawner;
        finish.arrow = arrow;
        object.SetActive(true);
        hero = &Walker("Hero");
        level->IsFreeze = false;
    }
    void EnterExit() {
        hero->transform.SetPosition({100, 0, 100});
        Frames(2);
        hero->transform.SetPosition({0, 0, 0});
        Frames(2);
    }
    Engine::GameObject* victory = nullptr;
    Spawner* spawner = nullptr;
    TopDown::TriggerRelay* area = nullptr;
    Engine::GameObject* arrow = nullptr;
    Engine::GameObject* hero = nullptr;
};

TEST_F(FinishTest, TheFinishArmsWhenItsSpawnerCompletesAndWinsOnceWhenTheHeroEnters) {
    Frames(5);
    ASSERT_EQ(spawner->SpawnedObjects().size(), 1u);
    EnterExit();
    EXPECT_FALSE(victory->ActiveSelf()) << "not armed while the boss lives";
    EXPECT_FALSE(arrow->ActiveSelf());
    EXPECT_EQ(area->onEnter.RuntimeCount(), 0u);

    spawner->SpawnedObjects()[0]->GetComponent<Tessivar::Battle::ElementalHealth>()->Kill();
    Frames(3);
    ASSERT_TRUE(spawner->IsComplete());
    EXPECT_TRUE(arrow->ActiveSelf());
    EXPECT_FALSE(victory->ActiveSelf()) << "armed, but the hero is outside";

    EnterExit();
    EXPECT_TRUE(victory->ActiveSelf()) << "the victory screen shows";
    EXPECT_EQ(area->onEnter.RuntimeCount(), 0u) << "the finish fires once";

    victory->SetActive(false);
    EnterExit();
    EXPECT_FALSE(victory->ActiveSelf()) << "a second entry shows nothing";
}

} // namespace
