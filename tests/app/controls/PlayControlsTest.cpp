/*
 * Checks the wiring that joins the axes service to the game for as long as a PlayControls object
 * lives. A test sets the axes or asks for a pause, ticks the world, then reads the hero's position
 * or the pause state. With Keys the wiring steers the hero and leaves no player pilot at its end;
 * with Bot it leaves the present pilot in place and still handles the pause.
 */
#include "app/controls/PlayControls.hpp"

#include "action/character/Character.hpp"
#include "action/character/CharacterMovement.hpp"
#include "action/character/PilotService.hpp"
#include "action/managers/GUIManager.hpp"
#include "action/managers/GameManager.hpp"
#include "app/controls/MoveAxes.hpp"
#include "engine/core/World.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace ControlsTests {

namespace {

/// A level with the framework's game and GUI managers, a pause screen and a hero at the origin.
class PlayControlsTest : public ::testing::Test {
protected:
    PlayControlsTest() {
        world.CreateObject("Game").AddComponent<TopDown::GameManager>();
        Engine::GameObject& gui = world.CreateObject("Gui");
        // The object is inactive while the manager is added, so the manager does not become active
        // before its screens are set. The hero below is built in the same order for its type and
        // speed.
        gui.SetActive(false);
        gui.AddComponent<TopDown::GUIManager>().screens = {{TopDown::GUIManager::PauseScreen, &pauseScreen}};
        gui.SetActive(true);
        pauseScreen.SetActive(false);
        hero.SetActive(false);
        hero.AddComponent<TopDown::Character>().characterType = TopDown::CharacterType::Player;
        hero.AddComponent<TopDown::CharacterMovement>().walkSpeed = 6;
        hero.SetActive(true);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Tick(0.05f);
    }
    bool Paused() { return TopDown::GameManager::Instance(world)->Paused(); }

    Engine::World world;
    // These references are initialised in declaration order, before the constructor's body, so
    // world has to stay above them.
    Engine::GameObject& pauseScreen = world.CreateObject("PauseScreen");
    Engine::GameObject& hero = world.CreateObject("Hero");
    Controls::MoveAxes& axes = world.Service<Controls::MoveAxes>();
};

TEST_F(PlayControlsTest, EscPausesTheGameAndPressedAgainResumesIt) {
    const Controls::PlayControls controls(world, Controls::HeroControl::Keys);
    Frames(1);
    axes.RequestPause();
    Frames(1);
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(pauseScreen.ActiveSelf());
    // The same request pauses or resumes, depending on the state it finds.
    axes.RequestPause();
    Frames(1);
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(pauseScreen.ActiveSelf());
}

TEST_F(PlayControlsTest, TheKeysMoveTheHeroWhileTheWiringLives) {
    {
        const Controls::PlayControls controls(world, Controls::HeroControl::Keys);
        axes.Set(1, 0);
        Frames(10); // half a second at 6 units a second
        EXPECT_NEAR(hero.transform.Position().x, 3, 0.05f);
        axes.Set(0, -1);
        // Five ticks of 0.05 seconds at 6 units a second make 1.5 units, here towards negative z.
        Frames(5);
        EXPECT_NEAR(hero.transform.Position().z, -1.5f, 0.05f);
    }
    EXPECT_EQ(world.Service<TopDown::PilotService>().PlayerPilot(), nullptr);
    const Engine::Vector3 stopped = hero.transform.Position();
    Frames(5);
    EXPECT_EQ(hero.transform.Position().x, stopped.x) << "no keys once the window is gone";
}

/// A pilot that stands still, as a bot's might.
class StandStill final : public TopDown::MovementPilot {
public:
    TopDown::PilotInput Read(const TopDown::Character&) override { return {}; }
};

TEST_F(PlayControlsTest, WithTheBotAtTheWindowItKeepsItsPilotAndEscStillPauses) {
    // The test keeps its own shared pointer, so the pilot is still alive to be compared by address
    // after the wiring has ended.
    auto bot = std::make_shared<StandStill>();
    world.Service<TopDown::PilotService>().SetPlayerPilot(bot);
    {
        const Controls::PlayControls controls(world, Controls::HeroControl::Bot);
        // If the keys steered this hero, a full push would carry it 3 units in the ten frames.
        axes.Set(1, 0);
        Frames(10);
        EXPECT_EQ(hero.transform.Position().x, 0) << "the keys do not steer the bot's hero";
        axes.RequestPause();
        Frames(1);
        EXPECT_TRUE(Paused());
    }
    EXPECT_EQ(world.Service<TopDown::PilotService>().PlayerPilot(), bot.get());
}

} // namespace

} // namespace ControlsTests
