#include "app/desktop/InputRouter.hpp"

#include "DesktopFixture.hpp"
#include "action/character/Character.hpp"
#include "action/managers/LevelManager.hpp"
#include "app/controls/MoveAxes.hpp"
#include "app/controls/TouchJoystick.hpp"
#include "app/frame/ButtonLooks.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Draggable.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/InputStyle.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Screen.hpp"
#include "engine/ui/UiInput.hpp"
#include "engine/ui/UiRaycast.hpp"

#include <initializer_list>
#include <utility>
#include <vector>

using namespace DesktopTests;

namespace {

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event StickAxis(SDL_JoystickID which, Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = which;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

SDL_Event PadButton(SDL_JoystickID which, Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = which;
    e.cbutton.button = button;
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

/// The board on a 400 x 300 pixel screen, with the button "Play" counting its clicks; its centre is at
/// window point (200, 210), screen point (200, 90).
class InputRouterTest : public BoardFixture {
protected:
    /// The fixture's subscriptions, held for the whole test.
    std::vector<Engine::Connection> connections;
    InputRouterTest() {
        connections.push_back(
            Object("Play").GetComponent<Engine::Button>()->OnClick().AddListener([this] { ++clicks; }));
    }

    void Send(std::initializer_list<SDL_Event> events,
              Desktop::PointerSpace space = {{400, 300}, {400, 300}}) {
        for (const SDL_Event& e : events)
            router.Handle(e, space);
    }
    void Frame() {
        router.UpdateAxes();
        world.Tick(Step);
    }

    Desktop::InputRouter router{world};
    Controls::MoveAxes& axes = world.Service<Controls::MoveAxes>();
    int clicks = 0;
};

struct PointerCase {
    const char* what;
    std::vector<SDL_Event> events;
    Desktop::PointerSpace space;
    int clicks;
};

TEST_F(InputRouterTest, TheMouseAndOneFingerAreThePointer) {
    const Desktop::PointerSpace plain{{400, 300}, {400, 300}};
    const PointerCase cases[] = {
        {"a left click",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 200, 210), MouseButton(SDL_MOUSEBUTTONUP, 200, 210)},
         plain,
         1},
        {"a click on a dense display, where a window point is two pixels",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 100, 105), MouseButton(SDL_MOUSEBUTTONUP, 100, 105)},
         {{200, 150}, {400, 300}},
         1},
        {"a click beside the button",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 200, 90), MouseButton(SDL_MOUSEBUTTONUP, 200, 90)},
         plain,
         0},
        {"the right button is not the pointer",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 200, 210, SDL_BUTTON_RIGHT),
          MouseButton(SDL_MOUSEBUTTONUP, 200, 210, SDL_BUTTON_RIGHT)},
         plain,
         0},
        {"mouse clicks made up from touches are not heard twice",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 200, 210, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          MouseButton(SDL_MOUSEBUTTONUP, 200, 210, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         plain,
         0},
        {"a tap", {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.7f), Finger(SDL_FINGERUP, 7, 0.5f, 0.7f)}, plain, 1},
        {"a second finger is not a second pointer",
         {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.7f), Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
          Finger(SDL_FINGERUP, 8, 0.1f, 0.1f), Finger(SDL_FINGERUP, 7, 0.5f, 0.7f)},
         plain,
         1},
        {"touches made up from the mouse are not heard twice",
         {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.7f, SDL_MOUSE_TOUCHID),
          Finger(SDL_FINGERUP, 1, 0.5f, 0.7f, SDL_MOUSE_TOUCHID)},
         plain,
         0},
    };
    for (const PointerCase& c : cases) {
        clicks = 0;
        for (const SDL_Event& e : c.events)
            router.Handle(e, c.space);
        Frame();
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_FALSE(world.Service<Engine::UiInput>().Pressed()) << c.what << ": no press is left held";
    }
}

TEST_F(InputRouterTest, AFingerOrTheMouseOnTheFieldPutsTheJoystickDownAndATouchTurnsTheHints) {
    Engine::GameObject& hero = world.CreateObject("Steered");
    hero.AddComponent<TopDown::Character>().characterType = TopDown::CharacterType::Player;
    Engine::GameObject& level = world.CreateObject("Level");
    level.SetActive(false);
    level.AddComponent<TopDown::LevelManager>().sceneCharacters = {hero.GetComponent<TopDown::Character>()};
    level.SetActive(true);
    Frame();
    // Window point (100, 250) is screen point (100, 50), where the board shows no UI.
    ASSERT_EQ(Engine::RaycastTop(world, {100, 50}), nullptr);
    const auto& joystick = world.Service<Controls::TouchJoystick>();
    const auto& style = world.Service<Engine::InputStyle>();

    Send({Finger(SDL_FINGERDOWN, 7, 0.25f, 250.0f / 300), Finger(SDL_FINGERMOTION, 7, 0.25f, 200.0f / 300)});
    ASSERT_TRUE(joystick.Shown());
    EXPECT_NEAR(joystick.Base().x, 100, 1e-3f);
    EXPECT_NEAR(joystick.Base().y, 50, 1e-3f);
    EXPECT_NEAR(joystick.Axes().y, 1, 1e-4f) << "50 pixels up the window, past the reach of 42";
    EXPECT_TRUE(style.Touch());
    Send({Finger(SDL_FINGERUP, 7, 0.25f, 200.0f / 300)});
    EXPECT_FALSE(joystick.Shown());

    Send({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 250), MouseMotion(150, 250)});
    ASSERT_TRUE(joystick.Shown());
    EXPECT_NEAR(joystick.Axes().x, 1, 1e-4f);
    EXPECT_FALSE(style.Touch()) << "the mouse is no touch";
    Send({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_FALSE(joystick.Shown()) << "its release would go to another window";

    Send({MouseButton(SDL_MOUSEBUTTONDOWN, 200, 210), MouseMotion(200, 150)});
    EXPECT_FALSE(joystick.Shown()) << "a press on the button is the button's";
    Send({MouseButton(SDL_MOUSEBUTTONUP, 200, 150)});

    Send({Finger(SDL_FINGERDOWN, 8, 0.5f, 0.7f), Finger(SDL_FINGERUP, 8, 0.5f, 0.7f)});
    EXPECT_TRUE(style.Touch());
    Send({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W), KeyEvent(SDL_KEYUP, SDL_SCANCODE_W)});
    EXPECT_FALSE(style.Touch()) << "a key names the keys again";
}

TEST_F(InputRouterTest, DraggingMovesWithTheMouseTheRightWayUp) {
    Engine::GameObject& card = world.CreateObject("Card", &Object("Hud"));
    card.AddComponent<Engine::RectTransform>().SetSizeDelta({40, 40});
    card.AddComponent<Engine::Image>();
    card.AddComponent<Engine::Draggable>();
    card.transform.SetLocalPosition({-100, 0, 0}); // window point (100, 150)
    Frame();

    Send({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 150)});
    Frame();
    Send({MouseMotion(130, 130)}); // 30 right, 20 up the window
    Frame();
    EXPECT_TRUE(world.Service<Engine::UiInput>().Dragging());
    Send({MouseMotion(160, 200), MouseButton(SDL_MOUSEBUTTONUP, 160, 200)}); // 60 right, 50 down in all
    Frame();
    EXPECT_FALSE(world.Service<Engine::UiInput>().Pressed());
    EXPECT_NEAR(card.transform.LocalPosition().x, -40, 1e-3f);
    EXPECT_NEAR(card.transform.LocalPosition().y, -50, 1e-3f) << "down the window is down the canvas";
}

TEST_F(InputRouterTest, APressOnAButtonShowsItPressedUntilReleased) {
    const Engine::Button& play = *Object("Play").GetComponent<Engine::Button>();
    const Frame::ButtonLooks& looks = world.Service<Frame::ButtonLooks>();
    Send({MouseButton(SDL_MOUSEBUTTONDOWN, 200, 210)});
    Frame();
    EXPECT_EQ(looks.LookOf(play), Frame::ButtonLook::Pressed);
    Send({MouseButton(SDL_MOUSEBUTTONUP, 200, 210)});
    Frame();
    EXPECT_EQ(looks.LookOf(play), Frame::ButtonLook::Hovered);
    Send({MouseMotion(20, 20)});
    Frame();
    EXPECT_EQ(looks.LookOf(play), Frame::ButtonLook::Normal);
}

TEST_F(InputRouterTest, TypedTextAndBackspaceGoToTheFocusedField) {
    Engine::GameObject& object = world.CreateObject("Name", &Object("Hud"));
    object.AddComponent<Engine::RectTransform>();
    auto& field = object.AddComponent<Engine::InputField>();
    world.Service<Engine::UiInput>().Focus(&field);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "Mé");
    Send({text, text, KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE),
          KeyEvent(SDL_KEYUP, SDL_SCANCODE_BACKSPACE)});
    Frame();
    EXPECT_EQ(field.Text(), "MéM") << "Backspace takes one whole character";
}

struct KeyCase {
    const char* what;
    std::vector<SDL_Scancode> held;
    float x, z;
};

TEST_F(InputRouterTest, MovingKeysSetTheAxesWhileHeld) {
    const float d = 1 / std::sqrt(2.0f);
    const KeyCase cases[] = {
        {"nothing", {}, 0, 0},
        {"W is forward", {SDL_SCANCODE_W}, 0, 1},
        {"S is back", {SDL_SCANCODE_S}, 0, -1},
        {"A is left", {SDL_SCANCODE_A}, -1, 0},
        {"D is right", {SDL_SCANCODE_D}, 1, 0},
        {"the arrows do the same", {SDL_SCANCODE_UP, SDL_SCANCODE_LEFT}, -d, d},
        {"a diagonal is no faster", {SDL_SCANCODE_W, SDL_SCANCODE_D}, d, d},
        {"opposite keys cancel", {SDL_SCANCODE_A, SDL_SCANCODE_D}, 0, 0},
        {"a key and its arrow count once", {SDL_SCANCODE_W, SDL_SCANCODE_UP}, 0, 1},
        {"other keys do not move", {SDL_SCANCODE_Q, SDL_SCANCODE_SPACE}, 0, 0},
    };
    for (const KeyCase& c : cases) {
        for (SDL_Scancode code : c.held)
            router.Handle(KeyEvent(SDL_KEYDOWN, code), {});
        Frame();
        EXPECT_NEAR(axes.X(), c.x, 1e-6f) << c.what;
        EXPECT_NEAR(axes.Z(), c.z, 1e-6f) << c.what;
        for (SDL_Scancode code : c.held)
            router.Handle(KeyEvent(SDL_KEYUP, code), {});
        Frame();
        EXPECT_EQ(axes.Direction(), Engine::Vector3{}) << c.what << ": released";
    }
}

TEST_F(InputRouterTest, KeysAndSticksCountAsLetGoWhenTheWindowLosesTheFocus) {
    Send({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W), StickAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 32767)});
    Frame();
    EXPECT_NEAR(axes.Z(), 1 / std::sqrt(2.0f), 1e-6f);
    Send({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    Frame();
    EXPECT_EQ(axes.Direction(), Engine::Vector3{});
}

struct StickCase {
    const char* what;
    std::vector<SDL_Event> events;
    float x, z;
};

TEST_F(InputRouterTest, AControllersStickAndPadMoveToo) {
    const StickCase cases[] = {
        {"full right", {StickAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 32767)}, 1, 0},
        {"full left, the lowest value", {StickAxis(1, SDL_CONTROLLER_AXIS_LEFTX, -32768)}, -1, 0},
        {"pushed away is up the screen", {StickAxis(1, SDL_CONTROLLER_AXIS_LEFTY, -32767)}, 0, 1},
        {"a resting stick inside the dead zone is still",
         {StickAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 5000)},
         0,
         0},
        {"past the dead zone the travel is stretched",
         {StickAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 19660)},
         0.5f,
         0},
        {"the right stick does not move", {StickAxis(1, SDL_CONTROLLER_AXIS_RIGHTX, 32767)}, 0, 0},
        {"the pad", {PadButton(1, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true)}, 0, -1},
        {"two controllers add up and are held to the edge",
         {StickAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 32767), StickAxis(2, SDL_CONTROLLER_AXIS_LEFTX, 32767)},
         1,
         0},
    };
    for (const StickCase& c : cases) {
        Engine::World fresh;
        Desktop::InputRouter own(fresh);
        for (const SDL_Event& e : c.events)
            own.Handle(e, {});
        own.UpdateAxes();
        EXPECT_NEAR(fresh.Service<Controls::MoveAxes>().X(), c.x, 1e-3f) << c.what;
        EXPECT_NEAR(fresh.Service<Controls::MoveAxes>().Z(), c.z, 1e-3f) << c.what;
    }
}

TEST_F(InputRouterTest, AnUnpluggedControllerNoLongerMoves) {
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 4;
    Send({StickAxis(4, SDL_CONTROLLER_AXIS_LEFTY, 32767)});
    Frame();
    EXPECT_NEAR(axes.Z(), -1, 1e-6f);
    Send({removed});
    Frame();
    EXPECT_EQ(axes.Direction(), Engine::Vector3{});
}

TEST_F(InputRouterTest, EscBackAndStartAskForThePauseOncePerPress) {
    int pauses = 0;
    const Engine::Connection heard = axes.PauseRequested += [&] {
        ++pauses;
    };
    const std::pair<const char*, std::vector<SDL_Event>> cases[] = {
        {"Esc, held long enough to repeat",
         {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, 1),
          KeyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE)}},
        {"the phone's Back key",
         {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK), KeyEvent(SDL_KEYUP, SDL_SCANCODE_AC_BACK)}},
        {"a controller's Start button",
         {PadButton(1, SDL_CONTROLLER_BUTTON_START, true), PadButton(1, SDL_CONTROLLER_BUTTON_START, false)}},
    };
    for (const auto& [what, events] : cases) {
        pauses = 0;
        for (const SDL_Event& e : events)
            router.Handle(e, {});
        EXPECT_EQ(pauses, 0) << what << ": heard in the next frame, not before";
        Frame();
        EXPECT_EQ(pauses, 1) << what;
    }
}

TEST_F(InputRouterTest, EnterSpaceAndAPressAButtonAndEscOrBGoBackWhereAScreenHasAWayBack) {
    int pauses = 0;
    const Engine::Connection heard = axes.PauseRequested += [&] {
        ++pauses;
    };
    Engine::Button& play = *Object("Play").GetComponent<Engine::Button>();
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        bool back;
        int clicks, pauses;
    } cases[] = {
        {"Enter",
         {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN), KeyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN)},
         false,
         1,
         0},
        {"Enter held long enough to repeat",
         {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN), KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, 1)},
         false,
         1,
         0},
        {"Space", {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE)}, false, 1, 0},
        {"a controller's A", {PadButton(1, SDL_CONTROLLER_BUTTON_A, true)}, false, 1, 0},
        {"Esc on a screen with a way back", {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE)}, true, 1, 0},
        {"B on a screen with a way back", {PadButton(1, SDL_CONTROLLER_BUTTON_B, true)}, true, 1, 0},
        {"B without one pauses", {PadButton(1, SDL_CONTROLLER_BUTTON_B, true)}, false, 0, 1},
    };
    for (const Case& c : cases) {
        clicks = pauses = 0;
        play.SetBack(c.back);
        for (const SDL_Event& e : c.events)
            router.Handle(e, {});
        Frame();
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(pauses, c.pauses) << c.what;
    }
}

} // namespace
