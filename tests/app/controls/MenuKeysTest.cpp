/*
 * Checks the way from a key to its effect in two stages. ActionOf is tested as a table from key,
 * shift and repeat to an action or none; Press is then driven against a small UI world, where it
 * moves the focus, clicks a button or asks for the pause. Listeners in the fixture record clicks
 * and pause requests, and each step compares these records and the focus once a frame has passed.
 * State carries over from step to step, so their order matters.
 */
#include "app/controls/MenuKeys.hpp"

#include "app/controls/MoveAxes.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Screen.hpp"
#include "engine/ui/UiFocus.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ControlsTests {

namespace {

using Controls::MenuAction;
using Controls::MenuKey;
using Controls::MenuKeys;

TEST(MenuKeysTest, EachKeyMeansOneActionAndOnlyTheFocusMovesAgainWhileAKeyRepeats) {
    // Shift turns Tab round; the rows for Right and Space set it to show that their meaning stays
    // the same. A repeat gives nullopt for the presses, so that a key held down neither clicks
    // again nor flips the pause back.
    struct Case {
        MenuKey key;
        bool shift;
        std::optional<MenuAction> first, repeated;
    } cases[] = {
        {MenuKey::Up, false, MenuAction::FocusUp, MenuAction::FocusUp},
        {MenuKey::Down, false, MenuAction::FocusDown, MenuAction::FocusDown},
        {MenuKey::Left, false, MenuAction::FocusLeft, MenuAction::FocusLeft},
        {MenuKey::Right, true, MenuAction::FocusRight, MenuAction::FocusRight},
        {MenuKey::Tab, false, MenuAction::FocusNext, MenuAction::FocusNext},
        {MenuKey::Tab, true, MenuAction::FocusPrevious, MenuAction::FocusPrevious},
        {MenuKey::Enter, false, MenuAction::Press, std::nullopt},
        {MenuKey::Space, true, MenuAction::Press, std::nullopt},
        {MenuKey::F, false, MenuAction::SecondPress, std::nullopt},
        {MenuKey::Escape, false, MenuAction::BackOrPause, std::nullopt},
        {MenuKey::Back, false, MenuAction::BackOrPause, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MenuKeys::ActionOf(c.key, c.shift, false), c.first) << static_cast<int>(c.key);
        EXPECT_EQ(MenuKeys::ActionOf(c.key, c.shift, true), c.repeated) << static_cast<int>(c.key);
    }
}

/// Two buttons side by side on a 1000 x 1000 screen, "Left" (the way back where the test says so) and
/// "Right", each click written down by name.
class MenuKeysWorldTest : public ::testing::Test {
protected:
    MenuKeysWorldTest() {
        world.Service<Engine::Screen>().SetSize({1000, 1000});
        world.CreateObject("EventSystem").AddComponent<Engine::EventSystem>();
        Engine::GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>().SetReferenceSize({1000, 1000});
        // The canvas's reference size equals the screen's, so one unit is one pixel. The centres
        // lie 400 apart at the same height and each button is 100 wide, so left and right have one
        // clear answer.
        for (const auto& [name, x] : {std::pair{"Left", -200.0f}, std::pair{"Right", 200.0f}}) {
            Engine::GameObject& object = world.CreateObject(name, &canvas);
            auto& rect = object.AddComponent<Engine::RectTransform>();
            rect.SetSizeDelta({100, 100});
            rect.SetAnchoredPosition({x, 0});
            object.AddComponent<Engine::Image>();
            Engine::Button& button = object.AddComponent<Engine::Button>();
            connections.push_back(
                button.OnClick().AddListener([this, n = std::string(name)] { clicks.push_back(n); }));
            // Left is pushed first, so buttons[0] is the one the test later turns into the way
            // back.
            buttons.push_back(&button);
        }
        connections.push_back(world.Service<Controls::MoveAxes>().PauseRequested += [this] { ++pauses; });
        Frame();
    }
    void Frame() { world.Tick(1.0f / 60); }
    // Gives "none" when nothing has the focus, so a step that loses it fails as a plain text
    // mismatch and not on a null pointer.
    std::string Focused() {
        const Engine::Component* control = world.Service<Engine::UiFocus>().Focused();
        return control ? control->Owner().name : "none";
    }

    Engine::World world;
    std::vector<Engine::Button*> buttons;
    // Declared after world, so the connections are destroyed before the world whose events they
    // listen to.
    std::vector<Engine::Connection> connections;
    std::vector<std::string> clicks;
    int pauses = 0;
};

TEST_F(MenuKeysWorldTest, KeysMoveTheFocusPressItAndGoBackOrElsePause) {
    struct Step {
        const char* what;
        MenuKey key;
        bool shift, repeat;
        const char* focused;
        // Clicks and pauses are running totals since the test began, not what one step adds: the
        // row for space lists two clicks, the first of them from enter.
        std::vector<std::string> clicks;
        int pauses;
    } steps[] = {
        {"a first arrow focuses a button", MenuKey::Left, false, false, "Left", {}, 0},
        {"right", MenuKey::Right, false, false, "Right", {}, 0},
        {"left held until it repeats", MenuKey::Left, false, true, "Left", {}, 0},
        {"tab", MenuKey::Tab, false, false, "Right", {}, 0},
        {"shift+tab", MenuKey::Tab, true, false, "Left", {}, 0},
        {"enter presses the focused one", MenuKey::Enter, false, false, "Left", {"Left"}, 0},
        {"enter repeating presses no more", MenuKey::Enter, false, true, "Left", {"Left"}, 0},
        {"space", MenuKey::Space, false, false, "Left", {"Left", "Left"}, 0},
        {"esc without a way back asks for the pause",
         MenuKey::Escape,
         false,
         false,
         "Left",
         {"Left", "Left"},
         1},
        {"esc repeating asks no more", MenuKey::Escape, false, true, "Left", {"Left", "Left"}, 1},
    };
    for (const Step& s : steps) {
        MenuKeys::Press(world, s.key, s.shift, s.repeat);
        // A pause request reaches its listeners only when the next frame runs, so the checks have
        // to wait for one.
        Frame();
        EXPECT_EQ(Focused(), s.focused) << s.what;
        EXPECT_EQ(clicks, s.clicks) << s.what;
        EXPECT_EQ(pauses, s.pauses) << s.what;
    }
    // With a way back showing, Back presses it wherever the focus is, and asks for no pause.
    buttons[0]->SetBack(true);
    // Takes the focus off Left first. A press on the focused button would now click Right, so the
    // third "Left" can come only from the way back; the one pause is still that of Escape.
    MenuKeys::Press(world, MenuKey::Right, false, false);
    MenuKeys::Press(world, MenuKey::Back, false, false);
    Frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Left", "Left", "Left"}));
    EXPECT_EQ(pauses, 1);
}

} // namespace

} // namespace ControlsTests
