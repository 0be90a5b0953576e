/*
 * Checks the menu's card list in the shipped content: what the cards show, how the far ones are
 * scrolled into reach, and how the list moves between a portrait and a wide window. Reach is
 * judged by a raycast at the middle of a card's body, so a card that exists but is covered or out
 * of view does not count. A change of shape takes three steps in order: set the screen's size, lay
 * out the canvases, then run frames before any position is read.
 */
#include "ContentWorld.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Screen.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiInput.hpp"
#include "engine/ui/UiRaycast.hpp"
#include "game/data/PlayerProfile.hpp"
#include "game/menu/MenuTexts.hpp"
#include "game/menu/UIElementItem.hpp"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace ContentTests {

namespace {

using Tessivar::Configs::EElementType;
using Tessivar::MainMenu::UIElementItem;

// The tests cast 0 to 13 to EElementType, so the element values must run without a gap and each
// needs a card.
constexpr int Kinds = 14;

/// The shipped menu with cards of every element (i + 1 more of the i-th), the tutorial done.
class CardListTest : public ::testing::Test {
public:
    // The menu is loaded a second time so that it starts from the profile as changed here, with
    // the tutorial done and the elements added.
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
    // Searches the current scene on every call, since loading the menu again or laying it out anew
    // may leave an older pointer stale. Gives null when no card shows the element.
    UIElementItem* Card(EElementType element) {
        for (UIElementItem* card :
             game.Find("Canvas/CardList/Place/Cards")->GetComponentsInChildren<UIElementItem>())
            if (card->Element() == element)
                return card;
        return nullptr;
    }
    /// Whether a tap at the middle of the card's body would reach the card.
    bool Reachable(EElementType element) {
        // The element must have a card with a Body child, as neither lookup is checked here.
        const Engine::GameObject& body = *Card(element)->Owner().FindChild("Body");
        const Engine::Vector2 middle = body.GetComponent<Engine::RectTransform>()->ScreenRect().Center();
        // Only the topmost hit counts, and it must be the body itself: a panel above it, or even a
        // child of the body that takes the hit, makes the card unreachable.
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
        // The expected text is built from the profile's own count, so the test holds whatever the
        // profile had before the fixture added to it.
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
    // Each entry performs one gesture of limited length; the loop below repeats it until the last
    // card comes into reach.
    struct Case {
        const char* gesture;
        std::function<void(CardListTest&)> once;
    } cases[] = {
        {"a drag to the left on the cards",
         [](CardListTest& t) {
             const Engine::Vector2 from = t.Middle("Canvas/CardList");
             t.Input().PointerDown(from);
             t.game.Frames(1);
             // The pointer moves 60, 120, 180 and then 240 to the left, with a frame after each
             // move so that the list sees a gradual drag. The release is at the same 240, so it
             // adds no movement of its own.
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
        // A fresh menu undoes the scrolling and the open panel of the gesture before, so every
        // case starts with Fire in reach and Rainbow out of it.
        game.Load("Main");
        game.Frames(2);
        ASSERT_FALSE(Reachable(EElementType::Rainbow)) << "the window is wide enough for every card";
        ASSERT_TRUE(Reachable(EElementType::Fire));
        int times = 0;
        // Ten gestures at most: a list that does not scroll fails the assertion below instead of
        // looping forever.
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

// A wide window shows every card at once, the whole list centred, and the status bar in the upper corners;
// turning back to portrait puts everything where it was.
TEST_F(CardListTest, AWideWindowShowsEveryCardCentredAndTurningBackRestoresThePortraitLayout) {
    Engine::Screen& screen = game.World().Service<Engine::Screen>();
    auto center = [&](const Engine::GameObject& object) {
        return object.GetComponent<Engine::RectTransform>()->ScreenRect().Center();
    };
    // The portrait positions are taken before the first resize, as they are what the end of the
    // test compares with.
    const Engine::Vector2 portraitFire = center(*Card(EElementType::Fire)->Owner().FindChild("Body"));
    const Engine::Vector2 portraitLevel = Middle("Canvas/AccountLevel");
    const Engine::Vector2 portrait = screen.Size();
    for (const Engine::Vector2 shape :
         {Engine::Vector2{1280, 720}, {1920, 1080}, {2560, 1080}, {1000, 800}}) {
        screen.SetSize(shape);
        Engine::Canvas::LayOutAll(game.World()); // as a front-end does after a resize
        game.Frames(2);
        // The two start at the opposite edges of the window, so the first card replaces both;
        // after the loop they hold the left edge of the leftmost card and the right edge of the
        // rightmost.
        float low = shape.x, high = 0;
        for (int i = 0; i < Kinds; ++i) {
            const auto element = static_cast<EElementType>(i);
            EXPECT_TRUE(Reachable(element)) << shape.x << " x " << shape.y << ": card " << i;
            const Engine::Rect body =
                Card(element)->Owner().FindChild("Body")->GetComponent<Engine::RectTransform>()->ScreenRect();
            low = std::min(low, body.min.x);
            high = std::max(high, body.Max().x);
        }
        // At a width of 1280 the middle of the list may lie at most 25.6 from 640.
        EXPECT_NEAR((low + high) / 2, shape.x / 2, shape.x * 0.02f)
            << shape.x << " x " << shape.y << ": centred";
        EXPECT_LT(Middle("Canvas/AccountLevel").x, shape.x * 0.15f)
            << shape.x << ": level in the left corner";
        EXPECT_GT(Middle("Canvas/SettingsButton").x, shape.x * 0.85f)
            << shape.x << ": gear in the right corner";
        // Screen y grows upwards, so the top is the large end: at 1280 x 720 the gear must lie
        // right of 1088 and above 612.
        EXPECT_GT(Middle("Canvas/SettingsButton").y, shape.y * 0.85f) << shape.x << ": at the top";
    }
    screen.SetSize(portrait);
    Engine::Canvas::LayOutAll(game.World());
    game.Frames(2);
    // The portrait layout must come back to within half a pixel after four wide shapes, so no
    // shape may leave a shift behind that adds up.
    const Engine::Vector2 fire = center(*Card(EElementType::Fire)->Owner().FindChild("Body"));
    EXPECT_NEAR(fire.x, portraitFire.x, 0.5f);
    EXPECT_NEAR(fire.y, portraitFire.y, 0.5f);
    EXPECT_NEAR(Middle("Canvas/AccountLevel").x, portraitLevel.x, 0.5f);
}

// The tutorial's hand over the Fire card goes with the card into the wide layout and still leads on.
TEST(WideTutorialTest, TheHandOverTheFireCardPointsAtItInAWideWindowAndItsTapLeadsOn) {
    // Uses a game of its own because the CardListTest fixture marks the tutorial as done, and this
    // test needs it from its first step.
    ContentWorld game;
    game.Load("Main");
    // The window is widened after the menu is loaded but before its first frames here, so the
    // tutorial is played in the wide layout throughout.
    game.World().Service<Engine::Screen>().SetSize({1280, 720});
    Engine::Canvas::LayOutAll(game.World());
    game.Frames(10);
    game.Tap(*game.Find("TutorialCanvas/Start/Next"));
    game.Frames(30);
    Engine::GameObject* hand = game.Find("TutorialCanvas/ClickFire/OnFireCard");
    ASSERT_NE(hand, nullptr);
    // The hand must be active, not just present: its step is expected to show it only after Next
    // has been tapped.
    ASSERT_TRUE(hand->ActiveInHierarchy());
    UIElementItem* fire = nullptr;
    for (UIElementItem* card :
         game.Find("Canvas/CardList/Place/Cards")->GetComponentsInChildren<UIElementItem>())
        if (card->Element() == EElementType::Fire)
            fire = card;
    ASSERT_NE(fire, nullptr);
    const Engine::Vector2 handAt = hand->GetComponent<Engine::RectTransform>()->ScreenRect().Center();
    const Engine::Vector2 cardAt =
        fire->Owner().FindChild("Body")->GetComponent<Engine::RectTransform>()->ScreenRect().Center();
    // The middle column is 1000 of the canvas's 3556 units, 360 of the 1280 pixels.
    EXPECT_LT(cardAt.x, 640 - 180) << "the card sits in the wide layout's place, left of the middle column";
    // One pixel of tolerance on both axes: the hand has to follow the card to its new place, not
    // stay where portrait had it.
    EXPECT_NEAR(handAt.x, cardAt.x, 1.0f);
    EXPECT_NEAR(handAt.y, cardAt.y, 1.0f);
    // The tap is aimed at the hand rather than the card, so it also shows that the hand leads to
    // what opening the card would do.
    game.Tap(*hand);
    game.Frames(30);
    EXPECT_TRUE(game.Shown("Canvas/UpgradePanel")) << "the step opens the Fire card's panel";
}

} // namespace

} // namespace ContentTests
