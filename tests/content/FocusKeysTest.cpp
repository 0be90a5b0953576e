#include "ContentWorld.hpp"
#include "action/managers/FrameworkEvents.hpp"
#include "engine/ui/UiFocus.hpp"
#include "game/data/PlayerProfile.hpp"

#include <gtest/gtest.h>

namespace ContentTests {

namespace {

/// The shipped screens driven by the focus alone, as Enter, Space, A, Esc and B drive them.
TEST(FocusKeysTest, APressStartsTheFightAndTheWayBackLeavesThePauseScreenAndTheMenusPanels) {
    ContentWorld game;
    game.Load("Main");
    game.Profile().tutorial = 3;
    game.Load("Dungeon1");
    game.Frames(5);
    Engine::UiFocus& focus = game.World().Service<Engine::UiFocus>();
    ASSERT_TRUE(game.Shown("Hud/StartScreen"));
    EXPECT_FALSE(focus.ShowsBack());
    focus.Press();
    game.Frames(2);
    EXPECT_FALSE(game.Shown("Hud/StartScreen")) << "the press took the start screen's one button";

    TopDown::FrameworkEvents::Trigger(game.World(), TopDown::FrameworkEventType::TogglePause);
    game.Frames(2);
    ASSERT_TRUE(game.Shown("Hud/PauseScreen"));
    EXPECT_TRUE(focus.ShowsBack());
    focus.Back();
    game.Frames(2);
    EXPECT_FALSE(game.Shown("Hud/PauseScreen")) << "Resume is the pause screen's way back";

    game.Load("Main");
    game.Frames(5);
    EXPECT_FALSE(focus.ShowsBack()) << "the menu itself has no way back";
    // Tab from the button nearest the middle of the window to the laboratory's.
    for (int i = 0; i < 6 && !game.Shown("Canvas/Laboratory"); ++i) {
        focus.Next(1);
        game.Frames(1);
        if (focus.Focused() && focus.Focused()->Owner().name == "LaboratoryButton") {
            focus.Press();
            game.Frames(30);
        }
    }
    ASSERT_TRUE(game.Shown("Canvas/Laboratory"));
    EXPECT_TRUE(focus.ShowsBack());
    focus.Back();
    game.Frames(30);
    EXPECT_FALSE(game.Shown("Canvas/Laboratory")) << "the laboratory's close button is its way back";
}

} // namespace

} // namespace ContentTests
