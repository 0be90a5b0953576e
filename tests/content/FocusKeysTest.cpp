#include "ContentWorld.hpp"
#include "action/managers/FrameworkEvents.hpp"
#include "engine/core/QuitRequest.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Screen.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiFocus.hpp"
#include "game/data/DependencyContainer.hpp"
#include "game/data/PlayerProfile.hpp"
#include "game/menu/UIElementItem.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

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
    // The arrows steer the hero in the fight: they put no focus on the pause button, nor does Enter press it.
    focus.Move({0, 1});
    focus.Next(1);
    focus.Press();
    game.Frames(2);
    EXPECT_EQ(focus.Focused(), nullptr);
    EXPECT_FALSE(game.Shown("Hud/PauseScreen"));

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

using Tessivar::Configs::EElementType;
using Tessivar::MainMenu::UIElementItem;

/// The shipped menu with the tutorial done and cards of all fourteen elements, driven by the focus.
class FocusCardsTest : public ::testing::Test {
protected:
    FocusCardsTest() {
        game.Load("Main");
        game.Profile().tutorial = 3;
        for (int i = 0; i < 14; ++i)
            game.Profile().AddElement(static_cast<EElementType>(i), 1);
        game.Load("Main");
        game.Frames(2);
    }
    /// The element of the focused card; none when the focus is on no card.
    std::optional<EElementType> FocusedCard() const {
        const auto* card = dynamic_cast<const UIElementItem*>(focus.Focused());
        return card ? std::optional(card->Element()) : std::nullopt;
    }
    /// Tabs until the card of `element` has the focus; false when a round of every control did not get there.
    bool TabTo(EElementType element) {
        for (int i = 0; i < 30 && FocusedCard() != element; ++i) {
            focus.Next(1);
            game.Frames(1);
        }
        return FocusedCard() == element;
    }
    bool InSight(EElementType element) {
        const auto* card = dynamic_cast<const UIElementItem*>(focus.Focused());
        const Engine::Rect rect = card->Owner().GetComponent<Engine::RectTransform>()->ScreenRect();
        const Engine::Vector2 window = game.World().Service<Engine::Screen>().Size();
        return card->Element() == element && rect.min.x >= 0 && rect.Max().x <= window.x;
    }

    ContentWorld game;
    Engine::UiFocus& focus = game.World().Service<Engine::UiFocus>();
};

TEST_F(FocusCardsTest, EveryCardTakesTheFocusInSightAndAPressOpensItsPanel) {
    for (const EElementType element : {EElementType::Rainbow, EElementType::Fire, EElementType::Mirror}) {
        ASSERT_TRUE(TabTo(element)) << static_cast<int>(element);
        EXPECT_TRUE(InSight(element)) << "the list scrolled to it: " << static_cast<int>(element);
    }
    focus.Press();
    game.Frames(30);
    ASSERT_TRUE(game.Shown("Canvas/UpgradePanel"));
    EXPECT_EQ(game.Find("Canvas/UpgradePanel/Title")->GetComponent<Engine::TextLabel>()->Text(), "Mirror");
    focus.PressAlternate();
    game.Frames(30);
    EXPECT_EQ(game.SceneName(), "Main") << "the card under the panel is not dropped";
    focus.Back();
    game.Frames(30);
    EXPECT_FALSE(game.Shown("Canvas/UpgradePanel"));
}

TEST_F(FocusCardsTest, TheSecondPressDropsTheFocusedCardOnTheHeroButNotInTheLaboratory) {
    focus.PressAlternate();
    game.Frames(4 * 60);
    EXPECT_EQ(game.SceneName(), "Main") << "with nothing focused nothing is dropped";

    game.Tap(*game.Find("Canvas/CreationPanel/LaboratoryButton"));
    game.Frames(30);
    ASSERT_TRUE(game.Shown("Canvas/Laboratory"));
    ASSERT_TRUE(TabTo(EElementType::Ice));
    focus.PressAlternate();
    game.Frames(4 * 60);
    EXPECT_EQ(game.SceneName(), "Main") << "the laboratory locks the cards";
    focus.Press();
    game.Frames(30);
    EXPECT_TRUE(game.Shown("Canvas/Laboratory/LeftSlotPlate/LeftSlot")) << "a press puts the card in a slot";
    focus.Back();
    game.Frames(30);
    ASSERT_FALSE(game.Shown("Canvas/Laboratory"));

    ASSERT_TRUE(TabTo(EElementType::Lava));
    focus.PressAlternate();
    game.Frames(5 * 60);
    EXPECT_EQ(game.Container().ElementalType, EElementType::Lava);
    EXPECT_NE(game.SceneName(), "Main") << "the merge show ends in the dungeon";
    EXPECT_EQ(game.Errors(), std::vector<std::string>{});
}

TEST(FocusQuitTest, TheWayBackOfTheMenuAsksOnceWhereTheFrontEndCanQuit) {
    ContentWorld game;
    game.World().Service<Engine::QuitRequest>().SetAvailable(true);
    game.Load("Main");
    game.Profile().tutorial = 3;
    game.Load("Main");
    game.Frames(2);
    Engine::UiFocus& focus = game.World().Service<Engine::UiFocus>();
    const Engine::QuitRequest& quit = game.World().Service<Engine::QuitRequest>();
    ASSERT_TRUE(game.Shown("Canvas/CreationPanel/QuitButton"));
    focus.Back();
    game.Frames(2);
    ASSERT_TRUE(game.Shown("Canvas/QuitPanel"));
    focus.Press();
    game.Frames(2);
    EXPECT_FALSE(game.Shown("Canvas/QuitPanel")) << "the first press keeps playing";
    EXPECT_FALSE(quit.Requested());

    game.Tap(*game.Find("Canvas/CreationPanel/QuitButton"));
    ASSERT_TRUE(game.Shown("Canvas/QuitPanel"));
    focus.Back();
    game.Frames(2);
    EXPECT_FALSE(game.Shown("Canvas/QuitPanel")) << "Esc or B answers no";
    focus.Back();
    focus.Move({0, -1});
    focus.Move({0, -1});
    focus.Press();
    game.Frames(2);
    EXPECT_TRUE(quit.Requested()) << "down to Quit, and pressed";

    ContentWorld page;
    page.Load("Main");
    page.Frames(2);
    EXPECT_FALSE(page.Shown("Canvas/CreationPanel/QuitButton")) << "no quit where the front-end cannot";
}

} // namespace

} // namespace ContentTests
