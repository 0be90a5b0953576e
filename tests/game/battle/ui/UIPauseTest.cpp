#include "game/battle/ui/UIPause.hpp"

#include "ScreenFixture.hpp"
#include "action/managers/FrameworkEvents.hpp"
#include "action/managers/GUIManager.hpp"
#include "action/managers/GameManager.hpp"

#include <gtest/gtest.h>

using namespace BattleUiTests;
using Tessivar::Battle::UI::UIPause;

namespace {

/// The framework's pause: the game manager freezes time and the GUI manager shows the pause screen.
class UIPauseTest : public ScreenTest {
protected:
    UIPauseTest() {
        game = &Make<TopDown::GameManager>("Game");
        gui = &Make<TopDown::GUIManager>("GUI");
        pause = &Screen<UIPause>("Pause");
        back = &Make<Engine::Button>("Back", &pause->Owner());
        exit = &Make<Engine::Button>("Exit", &pause->Owner());
        SetRef(*pause, "backBtn", *back);
        SetRef(*pause, "exitBtn", *exit);
        gui->screens = {{TopDown::GUIManager::PauseScreen, &pause->Owner()}};
        Frames(1);
    }

    TopDown::GameManager* game = nullptr;
    TopDown::GUIManager* gui = nullptr;
    UIPause* pause = nullptr;
    Engine::Button* back = nullptr;
    Engine::Button* exit = nullptr;
};

TEST_F(UIPauseTest, BackResumesTheGameOneFrameLaterEveryTime) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TopDown::FrameworkEvents::Trigger(world, TopDown::FrameworkEventType::Pause);
        Frames(3);
        ASSERT_TRUE(game->Paused());
        ASSERT_TRUE(pause->Owner().ActiveInHierarchy());
        const double pausedAt = world.Time().time;

        Click(*back);
        EXPECT_TRUE(game->Paused()) << "not within the click";
        Frames(1);
        EXPECT_FALSE(game->Paused());
        EXPECT_FLOAT_EQ(world.Time().timeScale, 1.0f);
        EXPECT_FALSE(pause->Owner().ActiveInHierarchy());
        EXPECT_DOUBLE_EQ(world.Time().time, pausedAt) << "game time stood still while paused";
        Frames(1);
        EXPECT_FALSE(game->Paused()) << "toggled once";
    }
    EXPECT_EQ(Sdk::Analytics::Events().size(), 0u);
    EXPECT_EQ(Saved(), nullptr);
}

/// A back button whose sequence waits longer, as a derived screen may make it.
class SlowPause : public UIPause {
public:
    Engine::Sequence PauseButtonCo() override {
        co_await Engine::Wait::RealSeconds(0.3f);
        co_await UIPause::PauseButtonCo();
    }
};

TEST_F(UIPauseTest, TheBackSequenceCanBeReplaced) {
    world.DestroyNow(pause->Owner());
    Engine::GameObject& object = world.CreateObject("SlowPause");
    object.SetActive(false);
    auto& slow = object.AddComponent<SlowPause>();
    back = &Make<Engine::Button>("Back", &object);
    exit = &Make<Engine::Button>("Exit", &object);
    Set(static_cast<UIPause&>(slow), "backBtn", Engine::Ref<Engine::Button>(back));
    Set(static_cast<UIPause&>(slow), "exitBtn", Engine::Ref<Engine::Button>(exit));
    gui->screens = {{TopDown::GUIManager::PauseScreen, &object}};

    game->Pause();
    Frames(1);
    Click(*back);
    Frames(10);
    EXPECT_TRUE(game->Paused());
    Frames(1);
    EXPECT_FALSE(game->Paused());
}

} // namespace
