#include "app/controls/TouchJoystick.hpp"

#include "action/character/Character.hpp"
#include "action/character/CharacterMovement.hpp"
#include "action/health/Health.hpp"
#include "action/managers/GUIManager.hpp"
#include "action/managers/GameManager.hpp"
#include "action/managers/LevelManager.hpp"
#include "app/controls/MoveAxes.hpp"
#include "app/controls/PlayControls.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Screen.hpp"
#include "engine/ui/UiInput.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace ControlsTests {

namespace {

/// A dungeon in small: game, GUI and level managers, a hero at the origin that walks 6 units a second,
/// and a button of 100 x 100 pixels round (900, 900) on a screen of 1000 x 1000, where the joystick's
/// reach is 140 pixels (its dead zone 21).
class TouchJoystickTest : public ::testing::Test {
protected:
    static constexpr Engine::Vector2 ButtonCentre{900, 900};

    TouchJoystickTest() {
        world.Service<Engine::Screen>().SetSize({1000, 1000});
        world.CreateObject("Game").AddComponent<TopDown::GameManager>();
        Engine::GameObject& gui = world.CreateObject("Gui");
        gui.AddComponent<TopDown::GUIManager>();
        hero.SetActive(false);
        hero.AddComponent<TopDown::Character>().characterType = TopDown::CharacterType::Player;
        hero.AddComponent<TopDown::CharacterMovement>().walkSpeed = 6;
        hero.AddComponent<TopDown::Health>();
        hero.SetActive(true);
        Engine::GameObject& level = world.CreateObject("Level");
        level.SetActive(false);
        level.AddComponent<TopDown::LevelManager>().sceneCharacters = {
            hero.GetComponent<TopDown::Character>()};
        level.SetActive(true);

        world.CreateObject("EventSystem").AddComponent<Engine::EventSystem>();
        Engine::GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>().SetReferenceSize({1000, 1000});
        Engine::GameObject& pause = world.CreateObject("Pause", &canvas);
        auto& rect = pause.AddComponent<Engine::RectTransform>();
        rect.SetSizeDelta({100, 100});
        rect.SetAnchoredPosition(ButtonCentre - Engine::Vector2{500, 500});
        pause.AddComponent<Engine::Image>();
        clicked = pause.AddComponent<Engine::Button>().OnClick().AddListener([this] { ++clicks; });
        Frames(1);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Tick(0.05f);
    }
    /// A finger as a front-end hands it on: to the UI and to the joystick.
    void Down(Engine::Vector2 at) {
        input.PointerDown(at);
        joystick.Down(at);
    }
    void Move(Engine::Vector2 at) {
        input.PointerMove(at);
        joystick.Move(at);
    }
    void Up(Engine::Vector2 at) {
        input.PointerUp(at);
        joystick.Up();
    }

    Engine::World world;
    Engine::GameObject& hero = world.CreateObject("Hero");
    Engine::UiInput& input = world.Service<Engine::UiInput>();
    Controls::TouchJoystick& joystick = world.Service<Controls::TouchJoystick>();
    int clicks = 0;
    Engine::Connection clicked;
};

struct AxesCase {
    const char* what;
    std::vector<Engine::Vector2> path; // a down at the first point, then moves to the others
    bool released;
    float expectedX, expectedZ;
};

// Half speed is half way from the dead zone's edge (21) to the reach (140): 80.5 pixels out.
const AxesCase AxesCases[] = {
    {"a tap", {{200, 300}}, false, 0, 0},
    {"inside the dead zone", {{200, 300}, {210, 310}}, false, 0, 0},
    {"half way right", {{200, 300}, {280.5f, 300}}, false, 0.5f, 0},
    {"up the screen is forward", {{200, 300}, {200, 380.5f}}, false, 0, 0.5f},
    {"down and left", {{200, 300}, {100, 200}}, false, -0.70710678f, -0.70710678f},
    {"past the reach stays full", {{200, 300}, {200, 0}}, false, 0, -1},
    {"only the last point counts", {{200, 300}, {500, 300}, {200, 380.5f}}, false, 0, 0.5f},
    {"released", {{200, 300}, {500, 300}}, true, 0, 0},
};

TEST_F(TouchJoystickTest, TheWayFromTheBaseGivesDirectionAndSpeed) {
    for (const AxesCase& c : AxesCases) {
        joystick.Down(c.path.front());
        for (std::size_t i = 1; i < c.path.size(); ++i)
            joystick.Move(c.path[i]);
        if (c.released)
            joystick.Up();
        EXPECT_EQ(joystick.Shown(), !c.released) << c.what;
        EXPECT_NEAR(joystick.Reach(), 140, 1e-3f) << c.what;
        const Engine::Vector2 axes = joystick.Axes();
        EXPECT_NEAR(axes.x, c.expectedX, 1e-5f) << c.what;
        EXPECT_NEAR(axes.y, c.expectedZ, 1e-5f) << c.what;
        joystick.Up();
    }
}

TEST_F(TouchJoystickTest, ItShowsWhereTheThumbLandsAndTheKnobStaysWithinTheReach) {
    joystick.Down({400, 300});
    ASSERT_TRUE(joystick.Shown());
    EXPECT_EQ(joystick.Base(), (Engine::Vector2{400, 300}));
    EXPECT_EQ(joystick.Knob(), (Engine::Vector2{400, 300}));
    joystick.Move({430, 340});
    EXPECT_EQ(joystick.Knob(), (Engine::Vector2{430, 340}));
    joystick.Move({400, 900});
    EXPECT_NEAR(joystick.Knob().x, 400, 1e-3f);
    EXPECT_NEAR(joystick.Knob().y, 440, 1e-3f);
    // A new press starts from its own point, not from an earlier one.
    joystick.Up();
    joystick.Move({900, 100});
    EXPECT_FALSE(joystick.Shown());
    joystick.Down({700, 200});
    EXPECT_EQ(joystick.Base(), (Engine::Vector2{700, 200}));
    EXPECT_EQ(joystick.Axes(), (Engine::Vector2{0, 0}));
}

TEST_F(TouchJoystickTest, NoJoystickOnAButtonWithoutAHeroOrOnceTheHeroIsDead) {
    joystick.Down(ButtonCentre);
    EXPECT_FALSE(joystick.Shown()) << "a press on a button is the button's";
    joystick.Move(ButtonCentre - Engine::Vector2{0, 100});
    EXPECT_EQ(joystick.Axes(), (Engine::Vector2{0, 0}));

    joystick.Down({300, 300});
    ASSERT_TRUE(joystick.Shown());
    hero.GetComponent<TopDown::Health>()->Kill();
    Frames(1);
    EXPECT_FALSE(joystick.Shown()) << "a dead hero is steered no more";
    joystick.Up();
    joystick.Down({300, 300});
    EXPECT_FALSE(joystick.Shown());

    Engine::World menu; // a screen without a level, as the main menu is
    auto& menuStick = menu.Service<Controls::TouchJoystick>();
    menuStick.Down({300, 300});
    EXPECT_FALSE(menuStick.Shown());
}

TEST_F(TouchJoystickTest, AThumbOnTheFieldWalksTheHeroFrameByFrameAndLiftingItStops) {
    const Controls::PlayControls controls(world, Controls::HeroControl::Keys);
    Down({500, 500});
    Frames(1);
    EXPECT_EQ(hero.transform.Position().z, 0) << "the touch-down alone moves nothing";
    Move({500, 640}); // the knob at the rim: full speed up the screen
    Frames(10);       // half a second at 6 units a second
    EXPECT_NEAR(hero.transform.Position().z, 3, 0.1f);
    EXPECT_NEAR(hero.transform.Position().x, 0, 1e-4f);
    Up({500, 640});
    Frames(1);
    EXPECT_FALSE(joystick.Shown());
    const Engine::Vector3 stopped = hero.transform.Position();
    Frames(5);
    EXPECT_EQ(hero.transform.Position().z, stopped.z);

    // Keys held right and the joystick up together walk no faster than either alone.
    world.Service<Controls::MoveAxes>().Set(1, 0);
    Down({500, 500});
    Move({500, 640});
    Frames(10);
    const Engine::Vector3 moved = hero.transform.Position() - stopped;
    EXPECT_NEAR(std::hypot(moved.x, moved.z), 3, 0.1f);
    EXPECT_GT(moved.x, 1);
    EXPECT_GT(moved.z, 1);
    Up({500, 640});
    world.Service<Controls::MoveAxes>().Set(0, 0);

    // A press that starts on the button is the button's, however far the finger strays before it lifts.
    const Engine::Vector3 before = hero.transform.Position();
    Down(ButtonCentre);
    Frames(1);
    Move(ButtonCentre - Engine::Vector2{0, 100});
    Frames(5);
    Move(ButtonCentre);
    Up(ButtonCentre);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hero.transform.Position().z, before.z);
    EXPECT_EQ(hero.transform.Position().x, before.x);
}

} // namespace

} // namespace ControlsTests
