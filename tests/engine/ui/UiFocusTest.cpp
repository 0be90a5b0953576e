#include "engine/ui/UiFocus.hpp"

#include "UiFixture.hpp"
#include "engine/core/Guard.hpp"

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
        const Button* button = focus.Focused();
        return button ? button->Owner().name : "none";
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

} // namespace
