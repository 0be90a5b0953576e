#include "engine/ui/Draggable.hpp"

#include "UiFixture.hpp"

using namespace Engine;
using namespace EngineUiTests;

namespace {

class DraggableTest : public UiFixture {
protected:
    DraggableTest() {
        MakeEventSystem();
        canvas = &MakeCanvas();
        card = &MakeImage(*canvas, "Card", {-100, -200});
        drag = &card->AddComponent<Draggable>();
    }
    Vector3 Local() const { return card->transform.LocalPosition(); }
    GameObject* canvas = nullptr;
    GameObject* card = nullptr;
    Draggable* drag = nullptr;
};

TEST_F(DraggableTest, TheBodyFollowsThePointerOnlyAlongTheUnlockedAxes) {
    struct Case {
        bool horizontal, vertical;
        Vector3 expected;
    } cases[] = {
        {true, true, {140, 160, 5}},
        {true, false, {140, -200, 5}},
        {false, true, {-100, 160, 5}},
        {false, false, {-100, -200, 5}},
    };
    for (const Case& c : cases) {
        card->transform.SetLocalPosition({-100, -200, 5});
        drag->SetHorizontal(c.horizontal);
        drag->SetVertical(c.vertical);
        // Grabbed 20 units right of the centre, moved by (240, 360) units.
        DragAlong({-80, -200}, {160, 160});
        EXPECT_EQ(Local(), c.expected) << c.horizontal << c.vertical;
    }
}

TEST_F(DraggableTest, ALockedBodyStaysPutButStillTellsItsListenersAndCanBeClicked) {
    drag->SetHorizontal(false);
    drag->SetVertical(false);
    auto& clicks = card->AddComponent<ClickCounter>();
    Journal listened;
    const Engine::Connection heardBeginDragListeners =
        drag->BeginDragListeners().AddListener([&](const PointerEvent&) { listened.push_back("begin"); });
    const Engine::Connection heardEndDragListeners =
        drag->EndDragListeners().AddListener([&](const PointerEvent&) { listened.push_back("end"); });
    DragAlong({-100, -200}, {0, 0});
    EXPECT_EQ(listened, (Journal{"begin", "end"}));
    EXPECT_EQ(Local(), (Vector3{-100, -200, 0}));
    Tap({-100, -200});
    EXPECT_EQ(clicks.clicks, 1);
}

TEST_F(DraggableTest, TheGrabbedPointStaysUnderThePointerFromThePressOn) {
    // Pressed 30 units left of the centre; the drag begins only past the threshold, yet the body does
    // not lag behind the pointer by it.
    const Vector2 press = {-130, -200};
    input.PointerDown(ToScreen(press));
    Frame();
    std::vector<Vector2> pointerPath = {{-130, -170}, {-130, -100}, {50, 20}};
    for (Vector2 at : pointerPath) {
        input.PointerMove(ToScreen(at));
        Frame();
        EXPECT_EQ(Local(), (Vector3{at.x + 30, at.y, 0})) << at.x << ", " << at.y;
    }
    input.PointerUp(ToScreen({50, 20}));
    Frame();
    EXPECT_EQ(Local(), (Vector3{80, 20, 0})) << "the release leaves the body where it was dragged";
}

TEST_F(DraggableTest, ListenersHearEachStepAfterTheBodyMovedAndMayLiftIt) {
    // As a card does: lifted towards the viewer while dragged, put back at the end.
    Journal heard;
    const Engine::Connection heardBeginDragListeners =
        drag->BeginDragListeners().AddListener([&](const PointerEvent&) {
            Vector3 p = Local();
            card->transform.SetLocalPosition({p.x, p.y, p.z - 300});
            heard.push_back("begin");
        });
    const Engine::Connection heardDragListeners =
        drag->DragListeners().AddListener([&](const PointerEvent& e) {
            heard.push_back(fmt::format("drag {} {} {}", Local().x, Local().y, Local().z));
            EXPECT_TRUE(e.dragging);
        });
    const Engine::Connection heardEndDragListeners =
        drag->EndDragListeners().AddListener([&](const PointerEvent&) {
            heard.push_back(fmt::format("end {} {} {}", Local().x, Local().y, Local().z));
            card->transform.SetLocalPosition({-100, -200, 0});
        });
    DragAlong({-100, -200}, {100, -100}, 2);
    EXPECT_EQ(heard, (Journal{"begin", "drag 0 -150 -300", "drag 100 -100 -300", "end 100 -100 -300"}));
    EXPECT_EQ(Local(), (Vector3{-100, -200, 0}));
}

TEST_F(DraggableTest, InAScaledWorldCanvasTheBodyMovesInTheParentsUnits) {
    canvas->transform.SetLocalScale({0.01f, 0.01f, 0.01f});
    canvas->transform.SetPosition({3, 0, 0});
    GameObject& holder = MakeRect(*canvas, "Holder", {0, 0}, {400, 400});
    holder.transform.SetLocalScale({2, 2, 1});
    card->SetParent(&holder, KeepPose::Local);
    card->transform.SetLocalPosition({0, 0, 0});
    // The holder doubles its children: a 200-unit move on the canvas is 100 units of the holder.
    DragAlong({0, 0}, {200, -200});
    const Vector3 local = Local();
    EXPECT_NEAR(local.x, 100, 1e-3);
    EXPECT_NEAR(local.y, -100, 1e-3);
    EXPECT_NEAR(card->transform.Position().x, 3 + 2, 1e-4) << "200 canvas units at a scale of 0.01";
}

} // namespace
