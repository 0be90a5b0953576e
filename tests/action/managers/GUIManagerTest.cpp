#include "action/managers/GUIManager.hpp"

#include "ManagersFixture.hpp"
#include "action/character/Character.hpp"
#include "action/character/CharacterEvents.hpp"
#include "action/managers/FrameworkEvents.hpp"
#include "action/managers/TriggerRelay.hpp"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace ManagersTests;
using TopDown::FrameworkEvents;
using TopDown::FrameworkEventType;
using TopDown::GUIManager;

namespace {

class GUIManagerTest : public ManagersTest {
protected:
    void SetUp() override {
        content.Write("scenes/Level.json", R"({"objects": [
            {"name": "Canvas", "components": [{"type": "TopDown.GUIManager", "id": "gui", "deathScreenDelay": 0.5,
              "screens": [{"name": "pause", "screen": {"ref": "pause"}}, {"name": "death", "screen": {"ref": "death"}},
                          {"name": "win", "screen": {"ref": "win"}}, {"name": "shop", "screen": {"ref": "shop"}},
                          {"name": "win", "screen": {"ref": "shop"}}]}],
             "children": [{"name": "Pause", "id": "pause", "active": false},
                          {"name": "Death", "id": "death", "active": false},
                          {"name": "Win", "id": "win", "active": false},
                          {"name": "Shop", "id": "shop", "active": false}]},
            {"name": "Finish", "components": [{"type": "TopDown.TriggerRelay", "onEnter": [
              {"target": {"ref": "gui"}, "method": "Show", "argument": "win"}]}]}]})");
        world.SetContentRoot(content.root);
        world.LoadScene("Level");
        gui = GUIManager::Instance(world);
        ASSERT_NE(gui, nullptr);
    }
    Engine::GameObject& Screen(const char* name) {
        return *world.ActiveScene().FindRoot("Canvas")->FindChild(name);
    }
    /// The first frame (from 1) at which the death screen is up, ticking at most `limit` frames.
    int FramesUntilDeathScreen(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            world.Tick(Step);
            if (Screen("Death").ActiveSelf())
                return frame;
        }
        return 0;
    }
    TempContent content;
    GUIManager* gui = nullptr;
};

TEST_F(GUIManagerTest, ScreensAreTheAuthoredObjectsSwitchedOnAndOffByName) {
    const auto shown = [this] {
        std::vector<std::string> active;
        for (const char* screen : {"Pause", "Death", "Win", "Shop"})
            if (Screen(screen).ActiveSelf())
                active.push_back(screen);
        return active;
    };
    // "shop" is a name of the scene's own; the second "win" is never the one shown.
    const std::pair<const char*, const char*> screens[] = {{GUIManager::PauseScreen, "Pause"},
                                                           {GUIManager::DeathScreen, "Death"},
                                                           {GUIManager::WinScreen, "Win"},
                                                           {"shop", "Shop"}};
    for (const auto& [name, screen] : screens) {
        EXPECT_EQ(gui->Screen(name), &Screen(screen)) << name;
        gui->Show(name);
        EXPECT_EQ(shown(), std::vector<std::string>{screen}) << "showing " << name;
        gui->Hide(name);
        EXPECT_TRUE(shown().empty()) << "hiding " << name;
    }
    EXPECT_EQ(gui->Screen("credits"), nullptr);
    gui->Show("credits");
    EXPECT_TRUE(shown().empty()) << "a name without a screen shows nothing";
}

TEST_F(GUIManagerTest, AnAuthoredListenerCanShowTheWinScreen) {
    auto* relay = world.ActiveScene().FindRoot("Finish")->GetComponent<TopDown::TriggerRelay>();
    relay->onEnter.Invoke(*world.ActiveScene().FindRoot("Finish"));
    EXPECT_TRUE(Screen("Win").ActiveSelf());
}

TEST_F(GUIManagerTest, APlayersDeathShowsTheDeathScreenAfterTheDelay) {
    FrameworkEvents::Trigger(world, FrameworkEventType::PlayerDeath);
    EXPECT_TRUE(gui->DeathScreenPending());
    // Raised between frames at time 0: the 0.5 s delay is over in frame 5.
    EXPECT_EQ(FramesUntilDeathScreen(20), 5);
    EXPECT_FALSE(gui->DeathScreenPending());
}

TEST_F(GUIManagerTest, ACharactersOwnPlayerDeathEventReachesTheScreenThroughTheBus) {
    auto& hero = Object("Hero").AddComponent<TopDown::Character>();
    hero.characterType = TopDown::CharacterType::Player;
    std::vector<FrameworkEventType> heard;
    const Engine::Connection listening = world.Service<FrameworkEvents>().Raised +=
        [&](const TopDown::FrameworkEvent& e) {
            heard.push_back(e.type);
            EXPECT_EQ(e.origin.Get(), &hero.Owner());
        };
    world.Service<TopDown::CharacterEvents>().PlayerDeath.Invoke(hero);
    EXPECT_EQ(heard, std::vector<FrameworkEventType>{FrameworkEventType::PlayerDeath});
    EXPECT_EQ(FramesUntilDeathScreen(20), 5);
}

TEST_F(GUIManagerTest, ARespawnBeforeTheDelayCancelsTheDeathScreen) {
    FrameworkEvents::Trigger(world, FrameworkEventType::PlayerDeath);
    Frames(3);
    FrameworkEvents::Trigger(world, FrameworkEventType::Respawn);
    EXPECT_EQ(FramesUntilDeathScreen(20), 0);
}

TEST_F(GUIManagerTest, TheDeathScreenWaitsForGameTime) {
    FrameworkEvents::Trigger(world, FrameworkEventType::PlayerDeath);
    Frames(2);
    world.SetTimeScale(0);
    EXPECT_EQ(FramesUntilDeathScreen(50), 0);
    world.SetTimeScale(1);
    EXPECT_EQ(FramesUntilDeathScreen(20), 3);
}

} // namespace
