#include "app/headless/BotPointer.hpp"

#include "app/headless/UiTargets.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Draggable.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Screen.hpp"
#include "engine/ui/UiInput.hpp"
#include "engine/ui/UiTypes.hpp"

#include <gtest/gtest.h>

namespace HeadlessTests {

namespace {

/// A 500 x 1000 pixel screen under a canvas of 1000 x 2000 units centred on the origin: unit point
/// (x, y) is screen point ((x + 500) / 2, (y + 1000) / 2).
class PointerTest : public ::testing::Test {
protected:
    PointerTest() {
        Engine::RegisterUiTypes();
        world.Service<Engine::Screen>().SetSize({500, 1000});
        world.CreateObject("EventSystem").AddComponent<Engine::EventSystem>();
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>().SetReferenceSize({1000, 2000});
    }

    static Engine::Vector2 ToScreen(Engine::Vector2 units) {
        return {(units.x + 500) / 2, (units.y + 1000) / 2};
    }

    Engine::GameObject& Image(const std::string& name, Engine::Vector2 at, Engine::Vector2 size = {100, 100},
                              Engine::GameObject* parent = nullptr) {
        Engine::GameObject& object = world.CreateObject(name, parent ? parent : &canvas);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        object.AddComponent<Engine::Image>();
        return object;
    }
    Engine::Button& Button(const std::string& name, Engine::Vector2 at, int& clicks) {
        auto& button = Image(name, at).AddComponent<Engine::Button>();
        clickCounters.push_back(button.OnClick().AddListener([&clicks] { ++clicks; }));
        return button;
    }
    /// Frames with the pointer's step before each, as the bot hands its gestures out.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            pointer.Step();
            world.Tick(1.0f / 60);
        }
    }

    Engine::World world;
    std::vector<Engine::Connection> clickCounters;
    Engine::GameObject& canvas = world.CreateObject("Canvas");
    Headless::BotPointer pointer{world};
    Engine::UiInput& input = world.Service<Engine::UiInput>();
};

TEST_F(PointerTest, ATapPressesTheButtonUnderItOnceOverTwoFrames) {
    int clicks = 0;
    Engine::Button& button = Button("Play", {200, -300}, clicks);
    const auto point = Headless::PressPoint(world, button.Owner());
    ASSERT_TRUE(point);
    EXPECT_NEAR(point->x, 350, 1e-3f);
    EXPECT_NEAR(point->y, 350, 1e-3f);
    pointer.Tap(*point);
    EXPECT_TRUE(pointer.Busy());
    Frames(1);
    EXPECT_TRUE(input.Pressed());
    EXPECT_EQ(clicks, 0);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(pointer.Busy());
    Frames(3);
    EXPECT_EQ(clicks, 1) << "a tap is one click";
}

TEST_F(PointerTest, ADragCarriesADraggableToTheReleasePointAFrameAStep) {
    Engine::GameObject& card = Image("Card", {-200, 0});
    card.AddComponent<Engine::Draggable>();
    pointer.Drag(ToScreen({-200, 0}), ToScreen({300, 500}));
    Frames(1 + Headless::BotPointer::DragMoves / 2);
    EXPECT_TRUE(input.Dragging());
    const Engine::Vector3 halfway = card.transform.LocalPosition();
    EXPECT_NEAR(halfway.x, 50, 1e-2f);
    EXPECT_NEAR(halfway.y, 250, 1e-2f);
    Frames(Headless::BotPointer::DragMoves / 2 + 1);
    EXPECT_FALSE(pointer.Busy());
    EXPECT_FALSE(input.Pressed());
    EXPECT_NEAR(card.transform.LocalPosition().x, 300, 1e-2f);
    EXPECT_NEAR(card.transform.LocalPosition().y, 500, 1e-2f);
}

TEST_F(PointerTest, CancellingAGestureReleasesTheHeldPress) {
    Engine::GameObject& card = Image("Card", {0, 0});
    card.AddComponent<Engine::Draggable>();
    pointer.Drag(ToScreen({0, 0}), ToScreen({400, 0}));
    Frames(3);
    ASSERT_TRUE(input.Dragging());
    pointer.Cancel();
    Frames(1);
    EXPECT_FALSE(input.Pressed());
    EXPECT_FALSE(pointer.Busy());
    const float stopped = card.transform.LocalPosition().x;
    Frames(Headless::BotPointer::DragMoves);
    EXPECT_EQ(card.transform.LocalPosition().x, stopped) << "the rest of the drag was dropped";
}

TEST_F(PointerTest, APressPointIsWhereThePressReachesTheTargetOrThereIsNone) {
    int clicks = 0;
    Engine::Button& button = Button("Play", {0, 0}, clicks);
    // Covers the middle and the left of the button: only its right column stays free.
    Engine::GameObject& cover = Image("Cover", {-15, 0}, {80, 120});
    const auto free = Headless::PressPoint(world, button.Owner());
    ASSERT_TRUE(free);
    EXPECT_GE(free->x, ToScreen({25, 0}).x);
    pointer.Tap(*free);
    Frames(2);
    EXPECT_EQ(clicks, 1);

    cover.GetComponent<Engine::RectTransform>()->SetSizeDelta({200, 200});
    EXPECT_FALSE(Headless::PressPoint(world, button.Owner())) << "covered everywhere";
    cover.SetActive(false);
    EXPECT_TRUE(Headless::PressPoint(world, button.Owner()));
    button.Owner().GetComponent<Engine::RectTransform>()->SetAnchoredPosition({2000, 0});
    EXPECT_FALSE(Headless::PressPoint(world, button.Owner())) << "off the screen";
    button.Owner().SetActive(false);
    EXPECT_FALSE(Headless::PressPoint(world, button.Owner())) << "inactive";
    EXPECT_FALSE(Headless::PressPoint(world, canvas)) << "the canvas itself is no graphic";
}

} // namespace

} // namespace HeadlessTests
