#include "app/controls/PlayControls.hpp"
#include "app/desktop/RunDesktop.hpp"
#include "app/headless/BotPointer.hpp"
#include "app/headless/DungeonBot.hpp"
#include "app/headless/EventLog.hpp"
#include "app/headless/PlaySession.hpp"
#include "engine/ui/UiFocus.hpp"
#include "game/data/DependencyContainer.hpp"
#include "game/data/PlayerProfile.hpp"
#include "game/menu/UIElementItem.hpp"
#include "tests/app/headless/window/ShippedWindowTest.hpp"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace WindowTests {

namespace {

enum class Hands { Keyboard, Controller };

struct Walk {
    Hands hands;
    int width;
    int height;
};

/// What a player does with the focus: move it, press, or give the second press (a card to the hero).
enum class Gesture { Down, Left, Press, Drop };

/// A game controller that SDL takes for a real one (a virtual joystick of the standard layout): the window
/// hears it plugged in and opens it, and its buttons and sticks reach the window as a pad's do.
class VirtualPad {
public:
    VirtualPad() {
        // The window under a bare X server may never get the focus, which SDL asks of a pad's events.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            return;
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
        joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    }
    ~VirtualPad() {
        if (joystick)
            SDL_JoystickClose(joystick);
        if (index >= 0)
            SDL_JoystickDetachVirtual(index);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    /// Null where no virtual pad can be made (`SDL_GetError` says why).
    SDL_Joystick* Joystick() const { return joystick; }
    void Button(SDL_GameControllerButton button, bool down) const {
        SDL_JoystickSetVirtualButton(joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) const {
        SDL_JoystickSetVirtualAxis(joystick, axis, value);
    }

private:
    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

/// A player with keys or a controller only: key events pushed into the window's queue, or a virtual pad's
/// buttons and stick, so that every input takes the window's own way to the game. The menu is read from
/// what it shows (the tutorial's fight step, the focused card); in a dungeon the route-following bot only
/// tells which way to go (its taps are dropped), and the player steers there with W A S D or the left
/// stick and presses the screens' buttons with Enter or A.
class KeysPlayer {
public:
    /// Frames between two presses in the menus (a player reads the screen first).
    static constexpr int Pace = 20;

    /// `controller`: the pad a controller player holds; null for keys.
    KeysPlayer(Hands player, Headless::PlaySession& played, const VirtualPad* controller)
        : hands(player), session(played), pad(controller) {}

    void AfterFrame(int64_t frame) {
        // A pad's button is let go a frame after it went down, so that SDL sees both.
        for (const SDL_GameControllerButton button : std::exchange(pressed, {}))
            pad->Button(button, false);
        Engine::World& world = session.World();
        const std::string& scene = world.ActiveScene().Name();
        if (scene.rfind("Dungeon", 0) != 0) {
            brain.reset();
            Steer({});
            if (scene == "Main" && frame % Pace == 0)
                Menu(world);
            return;
        }
        if (!brain) {
            brainPointer.emplace(world);
            brainLog.emplace(brainLines, world.Time());
            wish = std::make_shared<Engine::Vector2>();
            brain.emplace(world, *brainLog, *brainPointer, wish);
        }
        brainPointer->Cancel();
        if (const auto stuck = brain->Act())
            stuckReason = *stuck;
        Steer(*wish);
        // In the fight no control takes the focus, so the press only ever takes a screen's button.
        if (frame % (Pace * 2) == 0)
            Do(Gesture::Press);
    }

    const std::string& StuckReason() const { return stuckReason; }
    int Drops() const { return drops; }

private:
    void Menu(Engine::World& world) {
        Engine::UiFocus& focus = world.Service<Engine::UiFocus>();
        const auto* card = dynamic_cast<const Tessivar::MainMenu::UIElementItem*>(focus.Focused());
        if (ShowsFightStep(world)) {
            // "Drag a card onto the hero": down to the cards, left to Fire, and to the hero with it.
            if (!card) {
                Do(Gesture::Down);
            } else if (card->Element() != Tessivar::Configs::EElementType::Fire && lefts < 8) {
                ++lefts;
                Do(Gesture::Left);
            } else {
                ++drops;
                Do(Gesture::Drop);
            }
            return;
        }
        // Every other step shows one control; with nothing focused the press takes the nearest.
        Do(Gesture::Press);
    }
    static bool ShowsFightStep(Engine::World& world) {
        bool shown = false;
        world.ForEachObject(Engine::Include::ActiveOnly, [&](Engine::GameObject& o) {
            shown = o.name == "LetsFight" && o.Parent() && o.Parent()->name == "TutorialCanvas";
            return !shown;
        });
        return shown;
    }

    void Do(Gesture gesture) {
        if (hands == Hands::Keyboard) {
            const SDL_Scancode keys[] = {SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RETURN,
                                         SDL_SCANCODE_F};
            Key(keys[static_cast<int>(gesture)], true);
            Key(keys[static_cast<int>(gesture)], false);
        } else {
            const SDL_GameControllerButton buttons[] = {SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                                        SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                                        SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_X};
            pad->Button(buttons[static_cast<int>(gesture)], true);
            pressed.push_back(buttons[static_cast<int>(gesture)]);
        }
    }
    /// Towards `way` (x right, y up the screen): the stick as far as asked, or keys held on as many frames
    /// as the share of full speed asked, so that the hero slows down near a waypoint as the bot's does.
    void Steer(Engine::Vector2 way) {
        if (hands == Hands::Controller) {
            const auto raw = [](float v) {
                return static_cast<Sint16>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767));
            };
            pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, raw(way.x));
            pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, raw(-way.y)); // pushed away from the player reads negative
            return;
        }
        Hold(SDL_SCANCODE_D, SDL_SCANCODE_A, way.x, shareX);
        Hold(SDL_SCANCODE_W, SDL_SCANCODE_S, way.y, shareY);
    }
    void Hold(SDL_Scancode plus, SDL_Scancode minus, float value, float& share) {
        share += std::fabs(value);
        const bool on = share >= 1;
        if (on)
            share -= 1;
        Held(plus, on && value > 0);
        Held(minus, on && value < 0);
    }
    void Held(SDL_Scancode code, bool down) {
        bool& now = held[code];
        if (now != down)
            Key(code, down);
        now = down;
    }

    static void Key(SDL_Scancode code, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = code;
        event.key.keysym.sym = SDL_GetKeyFromScancode(code);
        SDL_PushEvent(&event);
    }
    Hands hands;
    Headless::PlaySession& session;
    const VirtualPad* pad;
    std::vector<SDL_GameControllerButton> pressed;
    int lefts = 0;
    int drops = 0;
    std::string stuckReason;
    std::map<SDL_Scancode, bool> held;
    float shareX = 0, shareY = 0;
    // The route-following bot, asked only which way to go.
    std::ostringstream brainLines;
    std::optional<Headless::BotPointer> brainPointer;
    std::optional<Headless::EventLog> brainLog;
    std::shared_ptr<Engine::Vector2> wish;
    std::optional<Headless::DungeonBot> brain;
};

/// The shipped game in a window on a private X server, from a new profile's menu through the tutorial to a
/// victory in the first dungeon and back to the menu, played with keys only or with a controller only (one
/// plugged in as the game starts, which the window opens itself).
using WalkThroughTest = ShippedWindowTest<Walk>;

TEST_P(WalkThroughTest, KeysOrAControllerAloneLeadFromTheMenuThroughTheTutorialToAVictoryAndBack) {
    Headless::PlayOptions options;
    options.contentRoot = ShippedContent;
    std::ostringstream out;
    Headless::PlaySession session(options, out, Headless::Player::Person);
    session.Start();
    // As a person's window: the hero goes where the keys and sticks say.
    const Controls::PlayControls controls(session.World(), Controls::HeroControl::Keys);
    std::optional<VirtualPad> pad;
    if (GetParam().hands == Hands::Controller) {
        pad.emplace();
        ASSERT_NE(pad->Joystick(), nullptr) << "no virtual controller: " << SDL_GetError();
    }
    KeysPlayer player(GetParam().hands, session, pad ? &*pad : nullptr);

    Desktop::DesktopOptions window;
    window.width = GetParam().width;
    window.height = GetParam().height;
    window.renderer = Desktop::RendererKind::Software;
    window.fixedStep = 1.0f / 60;
    window.maxFrames = 60 * 300;
    bool back = false;
    window.afterFrame = [&](const Desktop::FrameContext& context) {
        if (back)
            return;
        session.AfterFrame();
        back = session.TripsDone() >= 1;
        if (back) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            return;
        }
        player.AfterFrame(context.frame);
    };
    ASSERT_EQ(Desktop::RunDesktop(session.World(), window), 0);
    ASSERT_TRUE(back) << "no round trip ended; " << player.StuckReason() << "\n" << out.str();
    EXPECT_EQ(session.Victories(), 1) << out.str();
    EXPECT_EQ(session.World().ActiveScene().Name(), "Main") << "the round trip ends back in the menu";
    EXPECT_EQ(player.Drops(), 1) << "one card went to the hero, by its second press";
    const auto& profile = Tessivar::Common::DependencyContainer::Instance().PlayerProfile;
    ASSERT_TRUE(profile);
    EXPECT_GE(profile->tutorial, 2) << "the tutorial's first part was played through";
}

INSTANTIATE_TEST_SUITE_P(
    Hands, WalkThroughTest,
    ::testing::Values(Walk{Hands::Keyboard, 540, 960}, Walk{Hands::Controller, 1280, 720}),
    [](const ::testing::TestParamInfo<Walk>& walk) {
        return std::string(walk.param.hands == Hands::Keyboard ? "Keyboard" : "Controller") +
               std::to_string(walk.param.width) + "x" + std::to_string(walk.param.height);
    });

} // namespace

} // namespace WindowTests
