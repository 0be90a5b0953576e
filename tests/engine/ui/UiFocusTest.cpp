#include "engine/ui/UiFocus.hpp"

#include "UiFixture.hpp"
#include "engine/core/Guard.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/ScrollView.hpp"

#include <map>

using namespace Engine;
using namespace EngineUiTests;

namespace {

/// Three buttons in a row at the top, one in the middle of the window, one below it, and one covered by
/// a panel; each click is written down by name.
class UiFocusTest : public UiFixture {
protected:
    UiFocusTest() {
        MakeEventSystem();
        canvas = &MakeCanvas();
        for (const auto& [name, at] :
             {std::pair{"Left", Vector2{-300, 800}}, std::pair{"Top", Vector2{0, 800}},
              std::pair{"Right", Vector2{300, 800}}, std::pair{"Middle", Vector2{0, 50}},
              std::pair{"Low", Vector2{0, -500}}, std::pair{"Covered", Vector2{300, -800}}})
            Add(name, at);
        MakeImage(*canvas, "Panel", {300, -800}, {200, 200});
    }
    void Add(const std::string& name, Vector2 at) {
        Button& button = MakeButton(*canvas, name, at);
        connections.push_back(button.OnClick().AddListener([this, name] { journal.push_back(name); }));
        buttons[name] = &button;
    }
    std::string FocusedName() const {
        const Component* control = focus.Focused();
        return control ? control->Owner().name : "none";
    }

    GameObject* canvas = nullptr;
    UiFocus& focus = world.Service<UiFocus>();
    std::map<std::string, Button*> buttons;
    std::vector<Connection> connections;
};

TEST_F(UiFocusTest, AFirstKeyFocusesTheButtonNearestTheMiddleAndAPressClicksIt) {
    EXPECT_EQ(FocusedName(), "none");
    focus.Press();
    Frame();
    EXPECT_EQ(journal, (Journal{"Middle"}));
    EXPECT_EQ(FocusedName(), "Middle");
}

TEST_F(UiFocusTest, ArrowsGoToTheNearestButtonThatWayAndTabGoesInReadingOrder) {
    struct Case {
        const char* how;
        Vector2 direction;
        int tab;
        const char* focused;
    } steps[] = {
        {"first key", {0, 1}, 0, "Middle"},
        {"up", {0, 1}, 0, "Top"},
        {"left", {-1, 0}, 0, "Left"},
        {"left at the edge", {-1, 0}, 0, "Left"},
        {"down", {0, -1}, 0, "Middle"},
        {"down", {0, -1}, 0, "Low"},
        {"down past the covered one", {0, -1}, 0, "Low"},
        {"tab", {}, 1, "Left"},
        {"tab", {}, 1, "Top"},
        {"back tab", {}, -1, "Left"},
        {"back tab round the start", {}, -1, "Low"},
    };
    for (const Case& c : steps) {
        if (c.tab != 0)
            focus.Next(c.tab);
        else
            focus.Move(c.direction);
        Frame();
        EXPECT_EQ(FocusedName(), c.focused) << c.how;
    }
    EXPECT_TRUE(journal.empty()) << "moving the focus clicks nothing";
}

TEST_F(UiFocusTest, BackClicksOnlyAShownWayBackAndNothingReachesTheUiWhileInputIsOff) {
    EXPECT_FALSE(focus.ShowsBack());
    buttons["Covered"]->SetBack(true);
    EXPECT_FALSE(focus.ShowsBack()) << "under the panel";
    buttons["Low"]->SetBack(true);
    EXPECT_TRUE(focus.ShowsBack());
    focus.Back();
    Frame();
    EXPECT_EQ(journal, (Journal{"Low"}));

    focus.Press();
    Frame();
    EXPECT_EQ(FocusedName(), "Middle");
    buttons["Middle"]->SetInteractable(false);
    EXPECT_EQ(FocusedName(), "none") << "a button that takes no click holds no focus";

    const Guard off = world.FindObjectOfType<EventSystem>()->SuspendInput();
    focus.Press();
    focus.Back();
    Frame();
    EXPECT_EQ(journal, (Journal{"Low", "Middle"}));
}

TEST_F(UiFocusTest, AButtonWithAKeyOfItsOwnIsPassedByAndTheSecondPressGivesButtonsNothing) {
    buttons["Middle"]->SetFocusable(false);
    focus.Press();
    Frame();
    EXPECT_EQ(journal, (Journal{"Low"})) << "the nearest to the middle that takes the focus";
    focus.Move({0, 1});
    Frame();
    EXPECT_EQ(FocusedName(), "Top") << "up from Low goes past Middle";
    focus.PressAlternate();
    Frame();
    EXPECT_EQ(journal, (Journal{"Low"}));
}

/// A control of the game's own with a second gesture: writes both presses down.
class Card : public Component, public FocusTarget {
public:
    Journal* journal = nullptr;
    bool TakesFocus() const override { return true; }
    void OnFocusPress(const PointerEvent& /*event*/) override { journal->push_back(Owner().name); }
    void OnFocusAlternate() override { journal->push_back(Owner().name + " dropped"); }
};

/// A masked list 600 units wide at (0, -700) scrolling sideways, holding eight cards of 100 x 100 every 120
/// units from x -250, so that the last three lie beyond its right edge; and a button above it.
class UiFocusListTest : public UiFixture {
protected:
    UiFocusListTest() {
        MakeEventSystem();
        canvas = &MakeCanvas();
        above = &MakeButton(*canvas, "Above", {0, -300});
        list = &MakeImage(*canvas, "List", {0, -700}, {600, 300});
        list->AddComponent<RectMask>();
        view = &list->AddComponent<ScrollView>();
        GameObject& content = MakeRect(*list, "Content", {-250, 0}, {10, 10});
        view->SetContent(content.GetComponent<RectTransform>());
        for (int i = 0; i < 8; ++i) {
            Card& card = MakeImage(content, fmt::format("Card{}", i), {120.0f * static_cast<float>(i), 0})
                             .AddComponent<Card>();
            card.journal = &journal;
        }
        Frame();
    }
    std::string FocusedName() const {
        const Component* control = focus.Focused();
        return control ? control->Owner().name : "none";
    }
    /// Whether the whole focused control lies inside the list on the screen.
    bool FocusedInSight() const {
        const Rect shown = list->GetComponent<RectTransform>()->ScreenRect();
        const Rect card = focus.Focused()->Owner().GetComponent<RectTransform>()->ScreenRect();
        return card.min.x >= shown.min.x - 0.01f && card.Max().x <= shown.Max().x + 0.01f;
    }

    GameObject* canvas = nullptr;
    Button* above = nullptr;
    GameObject* list = nullptr;
    ScrollView* view = nullptr;
    UiFocus& focus = world.Service<UiFocus>();
};

TEST_F(UiFocusListTest, TheFocusReachesCardsScrolledOutOfSightAndScrollsThemIn) {
    focus.Move({0, -1});
    Frame();
    ASSERT_EQ(FocusedName(), "Above") << "the first key: the control nearest the middle";
    focus.Move({0, -1});
    Frame();
    ASSERT_EQ(FocusedName(), "Card2") << "straight below";
    for (int i = 3; i < 8; ++i) {
        focus.Move({1, 0});
        Frame();
        EXPECT_EQ(FocusedName(), fmt::format("Card{}", i));
        EXPECT_TRUE(FocusedInSight()) << i;
    }
    EXPECT_LT(view->Offset().x, -300) << "the list scrolled to its last card";
    focus.Next(1);
    Frame();
    EXPECT_EQ(FocusedName(), "Above") << "round the end in reading order";
    focus.Move({0, -1});
    focus.Move({-1, 0});
    Frame();
    EXPECT_TRUE(FocusedInSight()) << "back to the left: " << FocusedName();
    EXPECT_TRUE(journal.empty()) << "moving the focus presses nothing";
}

TEST_F(UiFocusListTest, TheSecondPressGoesToTheFocusedCardOnlyAndNothingUnderAPanelTakesTheFocus) {
    focus.PressAlternate();
    Frame();
    EXPECT_TRUE(journal.empty()) << "nothing is dropped on a guess";
    focus.Move({0, -1});
    focus.Move({0, -1});
    focus.Press();
    focus.PressAlternate();
    Frame();
    EXPECT_EQ(journal, (Journal{"Card2", "Card2 dropped"}));

    // A panel over the whole list: neither the cards in sight nor those beyond it are reached.
    MakeImage(*canvas, "Panel", {0, -700}, {700, 400});
    Frame();
    EXPECT_EQ(FocusedName(), "none");
    for (int i = 0; i < 10; ++i) {
        focus.Next(1);
        Frame();
        EXPECT_EQ(FocusedName(), "Above");
    }
    focus.PressAlternate();
    Frame();
    EXPECT_EQ(journal, (Journal{"Card2", "Card2 dropped"}));
}

} // namespace
