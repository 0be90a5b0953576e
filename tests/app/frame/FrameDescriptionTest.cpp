#include "app/frame/DescribeFrame.hpp"
#include "app/frame/WorldPainter.hpp"
#include "engine/core/World.hpp"
#include "engine/media/MediaTypes.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/render/RenderTypes.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Draggable.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Screen.hpp"
#include "engine/ui/UiInput.hpp"
#include "engine/ui/UiTypes.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

/// The desktop board (tests/fixtures/desktop) on a screen of 400 × 300 pixels, where its canvases map
/// one unit to one pixel.
class FrameDescriptionTest : public ::testing::Test {
protected:
    FrameDescriptionTest() {
        Engine::RegisterUiTypes();
        Engine::RegisterRenderTypes();
        Engine::RegisterPhysicsTypes();
        Engine::RegisterMediaTypes();
        world.SetContentRoot(std::string(ELEMENTS_TEST_FIXTURES) + "/desktop");
        world.LoadScene("Board");
        world.Service<Engine::Screen>().SetSize({400, 300});
        world.Tick(1.0f / 60);
    }
    Frame::FrameDescription Describe() {
        return Frame::DescribeFrame(world, {400, 300}, Frame::PaintOptions{});
    }

    Engine::World world;
};

void ExpectPoint(Frame::Point found, Frame::Point expected, const char* what) {
    EXPECT_NEAR(found.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(found.y, expected.y, 0.01f) << what;
}

TEST_F(FrameDescriptionTest, TheWorldComesFirstThenTheCanvasesInSortOrder) {
    const Frame::FrameDescription frame = Describe();
    EXPECT_EQ(frame.width, 400);
    EXPECT_EQ(frame.height, 300);
    const auto firstUi = std::find_if(frame.items.begin(), frame.items.end(),
                                      [](const Frame::Item& item) { return item.layer == Frame::Layer::Ui; });
    ASSERT_NE(firstUi, frame.items.begin()) << "the board's floor, crate, wall and hero are described";
    ASSERT_NE(firstUi, frame.items.end()) << "the board's canvases are described";
    EXPECT_TRUE(std::all_of(firstUi, frame.items.end(), [](const Frame::Item& item) {
        return item.layer == Frame::Layer::Ui;
    })) << "nothing of the world is drawn over the UI";
    // The canvas of sort order 1 holds one cyan image, drawn after everything of the other canvas.
    const auto* cover = std::get_if<Frame::Polygon>(&frame.items.back().shape);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->fill.g, 1);
    EXPECT_EQ(cover->fill.r, 0);
    ExpectPoint(cover->points[0], {370, 50}, "the cover's lower-left corner, y down from the top");
}

TEST_F(FrameDescriptionTest, LabelsAndSpritesKeepWhatAFrontEndNeedsToDrawThem) {
    const Frame::FrameDescription frame = Describe();
    const Frame::Text* label = nullptr;
    const Frame::Image* icon = nullptr;
    for (const Frame::Item& item : frame.items) {
        if (const auto* text = std::get_if<Frame::Text>(&item.shape); text && text->text == "Lv.3")
            label = text;
        if (const auto* image = std::get_if<Frame::Image>(&item.shape);
            image && image->sprite == "Icons/Fire")
            icon = image;
    }
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->box.x, 140, 0.01f);
    EXPECT_NEAR(label->box.y, 10, 0.01f);
    EXPECT_NEAR(label->box.width, 120, 0.01f);
    EXPECT_NEAR(label->box.height, 40, 0.01f);
    EXPECT_EQ(label->pixelSize, 24) << "a label's text fills six tenths of its height";

    ASSERT_NE(icon, nullptr);
    ExpectPoint(icon->corners[0], {320, 130}, "lower-left");
    ExpectPoint(icon->corners[1], {380, 130}, "lower-right");
    ExpectPoint(icon->corners[2], {380, 90}, "upper-right");
    ExpectPoint(icon->corners[3], {320, 90}, "upper-left");
    ASSERT_EQ(icon->shown.size(), 4u) << "an unfilled image shows its whole quad";
    EXPECT_EQ(icon->tint.a, 1);
    EXPECT_GT(icon->swatch.a, 0) << "a front-end without the picture still has a colour for it";
}

TEST_F(FrameDescriptionTest, TriggerZonesShowOnlyInTheDebugOverlay) {
    // The board's finish is a trigger zone.
    auto triggerShapes = [&](Frame::DebugShapes debug) {
        Frame::PaintOptions options;
        options.debugShapes = debug;
        const Frame::FrameDescription frame = Frame::DescribeFrame(world, {400, 300}, options);
        return std::count_if(frame.items.begin(), frame.items.end(), [](const Frame::Item& item) {
            const auto* polygon = std::get_if<Frame::Polygon>(&item.shape);
            const auto* disc = std::get_if<Frame::Disc>(&item.shape);
            return (polygon && polygon->fill == Frame::WorldColors::Trigger) ||
                   (disc && disc->fill == Frame::WorldColors::Trigger);
        });
    };
    EXPECT_EQ(triggerShapes(Frame::DebugShapes::Hidden), 0);
    EXPECT_GT(triggerShapes(Frame::DebugShapes::Shown), 0);
}

TEST_F(FrameDescriptionTest, WhatLiesBelowAMaskIsClippedToItUnlessThePointerDragsIt) {
    world.CreateObject("EventSystem").AddComponent<Engine::EventSystem>();
    Engine::GameObject& canvas = world.CreateObject("ListCanvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>().SetReferenceSize({400, 300});
    auto makeImage = [&](Engine::GameObject& parent, const char* name, Engine::Vector2 at,
                         Engine::Vector2 size, Engine::Color color) -> Engine::GameObject& {
        Engine::GameObject& object = world.CreateObject(name, &parent);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        object.AddComponent<Engine::Image>().SetColor(color);
        return object;
    };
    // The list covers 100 to 300 across and 100 to 200 down; the card pokes out of its right edge.
    Engine::GameObject& list = makeImage(canvas, "List", {0, 0}, {200, 100}, {0.5f, 0, 0, 1});
    list.AddComponent<Engine::RectMask>();
    Engine::GameObject& card = makeImage(list, "Card", {90, 0}, {60, 60}, {0, 0, 0.5f, 1});
    card.AddComponent<Engine::Draggable>();
    world.Tick(1.0f / 60);
    auto clipOf = [&](Engine::Color color) {
        const Frame::FrameDescription frame = Describe();
        for (const Frame::Item& item : frame.items)
            if (const auto* polygon = std::get_if<Frame::Polygon>(&item.shape);
                polygon && polygon->fill == color)
                return item.clip;
        ADD_FAILURE() << "no item of that colour";
        return std::optional<Frame::Box>{};
    };
    EXPECT_FALSE(clipOf({0.5f, 0, 0, 1})) << "the mask's own image is drawn whole";
    const std::optional<Frame::Box> clip = clipOf({0, 0, 0.5f, 1});
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->x, 100, 0.01f);
    EXPECT_NEAR(clip->y, 100, 0.01f);
    EXPECT_NEAR(clip->width, 200, 0.01f);
    EXPECT_NEAR(clip->height, 100, 0.01f);

    auto& input = world.Service<Engine::UiInput>();
    input.PointerDown({290, 150});
    world.Tick(1.0f / 60);
    input.PointerMove({290, 250});
    world.Tick(1.0f / 60);
    EXPECT_FALSE(clipOf({0, 0, 0.5f, 1})) << "a dragged card leaves the mask";
    input.PointerUp({290, 250});
    world.Tick(1.0f / 60);
    EXPECT_TRUE(clipOf({0, 0, 0.5f, 1}));
}

} // namespace
