#include "UiFixture.hpp"
#include "engine/ui/Draggable.hpp"

using namespace Engine;
using namespace EngineUiTests;

namespace {

class UiInputTest : public UiFixture {
protected:
    UiInputTest() {
        eventSystem = &MakeEventSystem();
        canvas = &MakeCanvas();
        panel = &MakeImage(*canvas, "Panel", {0, 0}, {800, 800});
        panel->AddComponent<PointerProbe>(journal);
        a = &MakeImage(*panel, "A", {-200, 0});
        a->AddComponent<PointerProbe>(journal);
        b = &MakeImage(*panel, "B", {200, 0});
        b->AddComponent<PointerProbe>(journal);
    }
    /// The journal without the hover notifications.
    Journal Presses() const {
        Journal out;
        for (const auto& line : journal)
            if (!line.ends_with(".enter") && !line.ends_with(".exit"))
                out.push_back(line);
        return out;
    }
    EventSystem* eventSystem = nullptr;
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

TEST_F(UiInputTest, InputIsHandedOutAtTheStartOfTheNextFrame) {
    input.PointerDown(ToScreen({-200, 0}));
    input.PointerUp(ToScreen({-200, 0}));
    EXPECT_TRUE(journal.empty()) << "nothing runs outside a frame";
    Frame();
    EXPECT_EQ(Presses(), (Journal{"A.down", "A.up", "A.click"}));
}

TEST_F(UiInputTest, ADragNotifiesBeginEveryMoveAndEndAndGivesNoClick) {
    DragAlong({-200, 0}, {-200, 200}, 3);
    EXPECT_EQ(Presses(), (Journal{"A.down", "A.begin", "A.drag", "A.drag", "A.drag", "A.up", "A.end"}));
}

TEST_F(UiInputTest, ADragBeginsOnceThePointerHasMovedTheThreshold) {
    struct Case {
        float pixels;
        bool drags;
    } cases[] = {{9.9f, false}, {10, true}, {30, true}};
    for (const Case& c : cases) {
        journal.clear();
        const Vector2 press = ToScreen({-200, 0});
        input.PointerDown(press);
        input.PointerMove(press + Vector2{0, c.pixels});
        Frame();
        EXPECT_EQ(input.Dragging(), c.drags) << c.pixels;
        input.PointerUp(press + Vector2{0, c.pixels});
        Frame();
        const Journal expected = c.drags ? Journal{"A.down", "A.begin", "A.drag", "A.up", "A.end"}
                                         : Journal{"A.down", "A.up", "A.click"};
        EXPECT_EQ(Presses(), expected) << c.pixels;
    }
}

TEST_F(UiInputTest, AClickNeedsTheDownAndTheUpOnTheSameElement) {
    struct Case {
        const char* what;
        Vector2 down, up;
        Journal expected;
    } cases[] = {
        {"same element", {-200, 0}, {-220, 10}, {"A.down", "A.up", "A.click"}},
        // The up goes to the element pressed, wherever it lands; the click to nobody.
        {"released on another element", {-200, 0}, {200, 0}, {"A.down", "A.up"}},
        {"released on the parent", {-200, 0}, {0, 0}, {"A.down", "A.up"}},
        {"pressed on the parent", {0, 0}, {0, 0}, {"Panel.down", "Panel.up", "Panel.click"}},
        {"pressed outside all", {0, 600}, {-200, 0}, {}},
    };
    input.SetDragThreshold(1000); // moves never become drags here
    for (const Case& c : cases) {
        journal.clear();
        input.PointerDown(ToScreen(c.down));
        Frame();
        input.PointerMove(ToScreen(c.up));
        input.PointerUp(ToScreen(c.up));
        Frame();
        EXPECT_EQ(Presses(), c.expected) << c.what;
    }
}

TEST_F(UiInputTest, TheEventSystemGatesAllPointerInput) {
    struct Case {
        const char* what;
        std::function<void(bool off)> switchOff;
    } cases[] = {
        {"component disabled",
         [this](bool off) {
             eventSystem->SetEnabled(!off);
         }},
        {"object inactive",
         [this](bool off) {
             eventSystem->Owner().SetActive(!off);
         }},
        {"no event system at all",
         [this](bool off) {
             if (off)
                 world.DestroyNow(eventSystem->Owner());
             else
                 eventSystem = &MakeEventSystem();
         }},
    };
    auto& drag = b->AddComponent<Draggable>();
    for (const Case& c : cases) {
        journal.clear();
        c.switchOff(true);
        EXPECT_FALSE(input.InputReachesUi()) << c.what;
        Tap({-200, 0});
        DragAlong({200, 0}, {200, 200});
        EXPECT_TRUE(Presses().empty()) << c.what;
        EXPECT_EQ(drag.Owner().GetComponent<RectTransform>()->AnchoredPosition(), (Vector2{200, 0}))
            << c.what;

        c.switchOff(false);
        journal.clear();
        Tap({-200, 0});
        DragAlong({200, 0}, {200, 200});
        EXPECT_EQ(Presses(), (Journal{"A.down", "A.up", "A.click", "B.down", "B.begin", "B.drag", "B.drag",
                                      "B.drag", "B.drag", "B.up", "B.end"}))
            << c.what;
        EXPECT_EQ(drag.Owner().GetComponent<RectTransform>()->AnchoredPosition(), (Vector2{200, 200}))
            << c.what;
        drag.Owner().GetComponent<RectTransform>()->SetAnchoredPosition({200, 0});
    }
}

TEST_F(UiInputTest, SwitchingTheEventSystemOffMidDragEndsTheDragOnceWithoutAClick) {
    input.PointerDown(ToScreen({-200, 0}));
    input.PointerMove(ToScreen({-200, 40}));
    Frame();
    ASSERT_TRUE(input.Dragging());
    eventSystem->SetEnabled(false);
    input.PointerMove(ToScreen({-200, 100}));
    input.PointerUp(ToScreen({-200, 100}));
    Frame();
    Frame();
    EXPECT_EQ(journal, (Journal{"Panel.enter", "A.enter", "A.down", "A.begin", "A.drag", "A.up", "A.end",
                                "A.exit", "Panel.exit"}));
    EXPECT_FALSE(input.Pressed());
    // Back on, a fresh press works as usual.
    eventSystem->SetEnabled(true);
    journal.clear();
    Tap({200, 0});
    EXPECT_EQ(Presses(), (Journal{"B.down", "B.up", "B.click"}));
}

TEST_F(UiInputTest, InputQueuedBehindAHandlerThatSwitchesTheEventSystemOffIsDropped) {
    auto& button = MakeButton(*panel, "Merge", {0, 300});
    int clicks = 0;
    const Engine::Connection heardOnClick = button.OnClick().AddListener([&] {
        ++clicks;
        eventSystem->SetEnabled(false);
    });
    Tap({0, 300});
    Tap({0, 300});
    input.PointerDown(ToScreen({0, 300}));
    input.PointerUp(ToScreen({0, 300}));
    input.PointerDown(ToScreen({0, 300}));
    input.PointerUp(ToScreen({0, 300}));
    eventSystem->SetEnabled(true);
    Frame();
    EXPECT_EQ(clicks, 2) << "the second tap of the same frame came after the switch";
}

TEST_F(UiInputTest, HoverEntersAndExitsTheObjectsThePointerComesOverAndLeaves) {
    input.PointerMove(ToScreen({-200, 0}));
    Frame();
    EXPECT_EQ(journal, (Journal{"Panel.enter", "A.enter"}));
    EXPECT_EQ(input.Hovered(), a);
    journal.clear();
    input.PointerMove(ToScreen({200, 0}));
    Frame();
    EXPECT_EQ(journal, (Journal{"A.exit", "B.enter"})) << "the parent holds the pointer throughout";
    journal.clear();
    input.PointerMove(ToScreen({0, 900}));
    Frame();
    EXPECT_EQ(journal, (Journal{"B.exit", "Panel.exit"}));
    EXPECT_EQ(input.Hovered(), nullptr);
}

TEST_F(UiInputTest, ADownWithoutTheUpOfTheLastPressReleasesThatPressFirst) {
    input.PointerDown(ToScreen({-200, 0}));
    Frame();
    input.PointerDown(ToScreen({200, 0}));
    input.PointerUp(ToScreen({200, 0}));
    Frame();
    EXPECT_EQ(Presses(), (Journal{"A.down", "A.up", "B.down", "B.up", "B.click"}));
}

TEST_F(UiInputTest, ADestroyedPressedElementIsSkippedAndTheRestCarriesOn) {
    input.PointerDown(ToScreen({-200, 0}));
    input.PointerMove(ToScreen({-200, 50}));
    Frame();
    world.DestroyNow(*a);
    input.PointerMove(ToScreen({-200, 80}));
    input.PointerUp(ToScreen({-200, 80}));
    Frame();
    EXPECT_EQ(Presses(), (Journal{"A.down", "A.begin", "A.drag"}));
    Tap({200, 0});
    EXPECT_EQ(Presses().back(), "B.click");
}

TEST_F(UiInputTest, RefusesANegativeDragThreshold) {
    EXPECT_THROW(input.SetDragThreshold(-1), std::invalid_argument);
    EXPECT_THROW(input.SetDragThreshold(NAN), std::invalid_argument);
    EXPECT_EQ(input.DragThreshold(), UiInput::DefaultDragThreshold);
}

} // namespace
