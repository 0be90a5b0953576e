#include "ContentWorld.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Screen.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiInput.hpp"
#include "engine/ui/UiRaycast.hpp"
#include "game/data/PlayerProfile.hpp"
#include "game/menu/MenuTexts.hpp"
#include "game/menu/UIElementItem.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace ContentTests {

namespace {

using Tessivar::Configs::EElementType;
using Tessivar::MainMenu::UIElementItem;

constexpr int Kinds = 14;

/// The shipped menu with cards of every element (i + 1 more of the i-th), the tutorial done.
class CardListTest : public ::testing::Test {
public:
    CardListTest() {
        game.Load("Main");
        Tessivar::Profiles::PlayerProfile& profile = game.Profile();
        profile.tutorial = 3;
        for (int i = 0; i < Kinds; ++i)
            profile.AddElement(static_cast<EElementType>(i), i + 1);
        game.Load("Main");
        game.Frames(2);
    }
    Engine::UiInput& Input() { return game.World().Service<Engine::UiInput>(); }
    UIElementItem* Card(EElementType element) {
        for (UIElementItem* card :
             game.Find("Canvas/CardList/Cards")->GetComponentsInChildren<UIElementItem>())
            if (card->Element() == element)
                return card;
        return nullptr;
    }
    /// Whether a tap at the middle of the card's body would reach the card.
    bool Reachable(EElementType element) {
        const Engine::GameObject& body = *Card(element)->Owner().FindChild("Body");
        const Engine::Vector2 middle = body.GetComponent<Engine::RectTransform>()->ScreenRect().Center();
        return Engine::RaycastTop(game.World(), middle) == &body;
    }
    Engine::Vector2 Middle(const char* path) {
        return game.Find(path)->GetComponent<Engine::RectTransform>()->ScreenRect().Center();
    }

    ContentWorld game;
};

TEST_F(CardListTest, EveryCardShowsItsElementsNameLevelAndCount) {
    for (int i = 0; i < Kinds; ++i) {
        const UIElementItem* card = Card(static_cast<EElementType>(i));
        ASSERT_NE(card, nullptr) << i;
        const Engine::GameObject& body = *card->Owner().FindChild("Body");
        EXPECT_EQ(body.FindChild("Level")->GetComponent<Engine::TextLabel>()->Text(), "Lv.1");
        EXPECT_EQ(
            body.FindChild("Count")->GetComponent<Engine::TextLabel>()->Text(),
            Tessivar::MainMenu::CountText(game.Profile().GetElement(static_cast<EElementType>(i))->count));
        EXPECT_FALSE(body.FindChild("Name")->GetComponent<Engine::TextLabel>()->Text().empty()) << i;
    }
    EXPECT_EQ(Card(EElementType::Rainbow)
                  ->Owner()
                  .FindChild("Body")
                  ->FindChild("Name")
                  ->GetComponent<Engine::TextLabel>()
                  ->Text(),
              "Rainbow");
}

// A portrait phone shows two rows of four; the last card lies beyond the right edge until the list scrolls.
TEST_F(CardListTest, TheLastCardIsReachedByADragTheWheelOrKeysAndThenTapped) {
    struct Case {
        const char* gesture;
        std::function<void(CardListTest&)> once;
    } cases[] = {
        {"a drag to the left on the cards",
         [](CardListTest& t) {
             const Engine::Vector2 from = t.Middle("Canvas/CardList");
             t.Input().PointerDown(from);
             t.game.Frames(1);
             for (int step = 1; step <= 4; ++step) {
                 t.Input().PointerMove(from - Engine::Vector2{60.0f * static_cast<float>(step), 0});
                 t.game.Frames(1);
             }
             t.Input().PointerUp(from - Engine::Vector2{240, 0});
             t.game.Frames(1);
         }},
        {"the wheel over the cards",
         [](CardListTest& t) {
             t.Input().Wheel(t.Middle("Canvas/CardList"), {0, 1});
             t.game.Frames(1);
         }},
        {"Page Down",
         [](CardListTest& t) {
             t.Input().Scroll({0, 1});
             t.game.Frames(1);
         }},
    };
    for (const Case& c : cases) {
        game.Load("Main");
        game.Frames(2);
        ASSERT_FALSE(Reachable(EElementType::Rainbow)) << "the window is wide enough for every card";
        ASSERT_TRUE(Reachable(EElementType::Fire));
        int times = 0;
        while (!Reachable(EElementType::Rainbow) && times < 10) {
            c.once(*this);
            ++times;
        }
        ASSERT_TRUE(Reachable(EElementType::Rainbow)) << c.gesture;
        EXPECT_FALSE(game.Shown("Canvas/UpgradePanel")) << c.gesture << ": scrolling taps nothing";
        for (int i = 0; i < Kinds; ++i)
            EXPECT_TRUE(Card(static_cast<EElementType>(i))->Owner().FindChild("Body")->ActiveSelf())
                << c.gesture << ": no card was dropped on the hero";
        game.Tap(*Card(EElementType::Rainbow)->Owner().FindChild("Body"));
        ASSERT_TRUE(game.Shown("Canvas/UpgradePanel")) << c.gesture;
        EXPECT_EQ(game.Find("Canvas/UpgradePanel/Title")->GetComponent<Engine::TextLabel>()->Text(),
                  "Rainbow");
    }
}

} // namespace

} // namespace ContentTests
