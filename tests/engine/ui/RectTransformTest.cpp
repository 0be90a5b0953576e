#include "UiFixture.hpp"

#include <cmath>

using namespace Engine;
using namespace EngineUiTests;

namespace {

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectangleInItsParent) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Vector3 expectedLocal;
        Vector2 expectedSize;
        Rect expectedScreen;
    } cases[] = {
        // The parent is 400 x 200 units at the canvas centre, which is screen (250, 500).
        {"centre anchor and pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {0, 0},
         {0, 0, 0},
         {100, 50},
         {{225, 487.5f}, {50, 25}}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -20},
         {0, 0},
         {0, 0, 0},
         {380, 180},
         {{155, 455}, {190, 90}}},
        {"lower-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {50, 50},
         {10, 20},
         {-190, -80, 0},
         {50, 50},
         {{155, 460}, {25, 25}}},
        {"upper-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {40, 40},
         {-10, -10},
         {190, 90, 0},
         {40, 40},
         {{325, 525}, {20, 20}}},
        {"bottom strip",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 30},
         {0, 5},
         {0, -95, 0},
         {400, 30},
         {{150, 452.5f}, {200, 15}}},
    };
    GameObject& parent = MakeRect(MakeCanvas(), "Parent", {0, 0}, {400, 200});
    for (const Case& c : cases) {
        GameObject& object = world.CreateObject(c.what, &parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchored);
        const Vector3 local = object.transform.LocalPosition();
        EXPECT_NEAR(local.x, c.expectedLocal.x, 1e-3) << c.what;
        EXPECT_NEAR(local.y, c.expectedLocal.y, 1e-3) << c.what;
        ExpectNear(rect.AnchoredPosition(), c.anchored, c.what);
        ExpectNear(rect.Size(), c.expectedSize, c.what);
        const Rect screen = rect.ScreenRect();
        ExpectNear(screen.min, c.expectedScreen.min, c.what);
        ExpectNear(screen.size, c.expectedScreen.size, c.what);
    }
}

TEST_F(RectTransformTest, TheAnchoredPositionIsAViewOfTheLocalPositionAndKeepsDepth) {
    GameObject& parent = MakeRect(MakeCanvas(), "Parent", {0, 0}, {400, 200});
    GameObject& object = MakeRect(parent, "Child", {0, 0}, {10, 10});
    auto& rect = *object.GetComponent<RectTransform>();
    rect.SetAnchor({0, 1});
    object.transform.SetLocalPosition({-150, 60, -300});
    ExpectNear(rect.AnchoredPosition(), {50, -40}, "read from the transform");
    rect.SetAnchoredPosition({5, -5});
    EXPECT_EQ(object.transform.LocalPosition(), (Vector3{-195, 95, -300}));
}

TEST_F(RectTransformTest, SettingTheSizeOfAStretchedRectangleAdjustsItsSizeDelta) {
    GameObject& parent = MakeRect(MakeCanvas(), "Parent", {0, 0}, {400, 200});
    auto& rect = *MakeRect(parent, "Child", {0, 0}).GetComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 0.5f});
    rect.SetSize({300, 150});
    ExpectNear(rect.SizeDelta(), {-100, 50}, "size delta");
    ExpectNear(rect.Size(), {300, 150}, "size");
}

TEST_F(RectTransformTest, ARootCanvasFitsItsReferenceSizeToTheScreenByItsScaleMode) {
    struct Case {
        const char* what;
        CanvasScaleMode mode;
        Vector2 reference, screen, expectedSize;
    } cases[] = {
        {"stretch, same aspect", CanvasScaleMode::Stretch, {1000, 2000}, {500, 1000}, {1000, 2000}},
        {"stretch, other aspect", CanvasScaleMode::Stretch, {1000, 2000}, {1000, 1000}, {1000, 2000}},
        {"match width", CanvasScaleMode::MatchWidth, {1000, 2000}, {500, 500}, {1000, 1000}},
        {"match height", CanvasScaleMode::MatchHeight, {1000, 2000}, {2000, 1000}, {4000, 2000}},
        {"no reference area", CanvasScaleMode::MatchWidth, {0, 2000}, {640, 480}, {640, 480}},
    };
    for (const Case& c : cases) {
        World own;
        own.Service<Screen>().SetSize(c.screen);
        GameObject& canvasObject = own.CreateObject("Canvas");
        auto& canvasRect = canvasObject.AddComponent<RectTransform>();
        auto& canvas = canvasObject.AddComponent<Canvas>();
        canvas.SetReferenceSize(c.reference);
        canvas.SetScaleMode(c.mode);
        ExpectNear(canvas.Size(), c.expectedSize, c.what);
        ExpectNear(canvasRect.Size(), c.expectedSize, c.what);
        // The canvas covers the screen exactly, and a centred child sits in the screen's middle.
        const Rect whole = canvasRect.ScreenRect();
        ExpectNear(whole.min, {0, 0}, c.what);
        ExpectNear(whole.size, c.screen, c.what);
        GameObject& child = own.CreateObject("Child", &canvasObject);
        auto& childRect = child.AddComponent<RectTransform>();
        childRect.SetSizeDelta({100, 100});
        const Rect inner = childRect.ScreenRect();
        const Vector2 scale = canvas.ScaleFactor();
        ExpectNear(inner.Center(), c.screen * 0.5f, c.what);
        ExpectNear(inner.size, {100 * scale.x, 100 * scale.y}, c.what);
    }
}

TEST_F(RectTransformTest, ACanvasPlacedInTheWorldMapsTheScreenThroughItsTransform) {
    GameObject& canvasObject = MakeCanvas();
    canvasObject.transform.SetPosition({10, -4, 2});
    canvasObject.transform.SetLocalScale({0.01f, 0.01f, 0.01f});
    GameObject& item = MakeImage(canvasObject, "Item", {200, -100});
    auto& canvas = *canvasObject.GetComponent<Canvas>();

    const Vector3 world3 = item.transform.Position();
    EXPECT_NEAR(world3.x, 12, 1e-4);
    EXPECT_NEAR(world3.y, -5, 1e-4);
    // The screen does not care where the canvas is in the world.
    ExpectNear(canvas.WorldToScreen(world3), ToScreen({200, -100}), "world to screen");
    const Vector3 back = canvas.ScreenToWorld(ToScreen({200, -100}));
    EXPECT_NEAR(back.x, 12, 1e-4);
    EXPECT_NEAR(back.y, -5, 1e-4);
    ExpectNear(item.GetComponent<RectTransform>()->ScreenRect().Center(), ToScreen({200, -100}), "rectangle");
}

TEST_F(RectTransformTest, ContainingAScreenPointIsHalfOpenAndFollowsRotation) {
    GameObject& canvas = MakeCanvas();
    // 100 x 20 units at the centre: screen x from 225 to 275, y from 495 to 505.
    auto& flat = *MakeRect(canvas, "Flat", {0, 0}, {100, 20}).GetComponent<RectTransform>();
    GameObject& turnedObject = MakeRect(canvas, "Turned", {0, 0}, {100, 20});
    turnedObject.transform.SetLocalEulerAngles({0, 0, 90});
    auto& turned = *turnedObject.GetComponent<RectTransform>();
    struct Case {
        Vector2 screen;
        bool inFlat, inTurned;
    } cases[] = {
        {{225, 495}, true, false},  // the lower-left corner belongs to the rectangle
        {{275, 500}, false, false}, // the right edge does not
        {{250, 505}, false, true},  // nor the top edge
        {{270, 500}, true, false},  // along the long side
        {{250, 520}, false, true},  // above the centre: inside only when turned upright
        {{250, 500}, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(flat.ContainsScreenPoint(c.screen), c.inFlat) << c.screen.x << ", " << c.screen.y;
        EXPECT_EQ(turned.ContainsScreenPoint(c.screen), c.inTurned) << c.screen.x << ", " << c.screen.y;
    }
}

TEST_F(RectTransformTest, TheNearestCanvasRectangleIsFoundOnTheObjectOrItsParents) {
    GameObject& outer = MakeCanvas("Outer");
    GameObject& panel = MakeRect(outer, "Panel", {0, 0});
    GameObject& innerCanvas = MakeRect(panel, "Inner", {0, 0}, {300, 300});
    innerCanvas.AddComponent<Canvas>();
    GameObject& deep = MakeRect(innerCanvas, "Deep", {0, 0});
    GameObject& loose = world.CreateObject("Loose");
    loose.AddComponent<RectTransform>();
    panel.SetActive(false); // inactive parents still count: the lookup is structural

    struct Case {
        GameObject* object;
        GameObject* expectedCanvas;
    } cases[] = {{&outer, &outer},
                 {&panel, &outer},
                 {&innerCanvas, &innerCanvas},
                 {&deep, &innerCanvas},
                 {&loose, nullptr}};
    for (const Case& c : cases) {
        RectTransform* found = RectTransform::NearestCanvasRect(*c.object);
        RectTransform* expected =
            c.expectedCanvas ? c.expectedCanvas->GetComponent<RectTransform>() : nullptr;
        EXPECT_EQ(found, expected) << c.object->name;
    }
    // The nested canvas is laid out as a rectangle of its parent; only the outer one maps the screen.
    EXPECT_TRUE(outer.GetComponent<Canvas>()->IsRoot());
    EXPECT_FALSE(innerCanvas.GetComponent<Canvas>()->IsRoot());
    ExpectNear(innerCanvas.GetComponent<Canvas>()->Size(), {300, 300}, "nested canvas size");
    EXPECT_EQ(Canvas::RootOf(deep), outer.GetComponent<Canvas>());
}

TEST(ScreenTest, RefusesSizesWithoutArea) {
    World world;
    Screen& screen = world.Service<Screen>();
    EXPECT_EQ(screen.Size(), Screen::DefaultSize);
    const Vector2 bad[] = {{0, 100}, {100, -1}, {NAN, 100}, {100, INFINITY}};
    for (Vector2 size : bad) {
        EXPECT_THROW(screen.SetSize(size), std::invalid_argument) << size.x << " x " << size.y;
        EXPECT_EQ(screen.Size(), Screen::DefaultSize);
    }
    screen.SetSize({320, 480});
    EXPECT_EQ(screen.Size(), (Vector2{320, 480}));
}

TEST_F(RectTransformTest, AnExpandingCanvasShowsTheWholeReferenceAndGrowsAlongTheSpareAxis) {
    struct Case {
        const char* what;
        Vector2 screen, expectedSize;
    } cases[] = {
        {"the reference's own aspect", {500, 1000}, {1000, 2000}},
        {"narrower: the width is matched", {500, 2000}, {1000, 4000}},
        {"wider: the height is matched", {2000, 1000}, {4000, 2000}},
    };
    for (const Case& c : cases) {
        World own;
        own.Service<Screen>().SetSize(c.screen);
        GameObject& canvasObject = own.CreateObject("Canvas");
        canvasObject.AddComponent<RectTransform>();
        auto& canvas = canvasObject.AddComponent<Canvas>();
        canvas.SetReferenceSize({1000, 2000});
        canvas.SetScaleMode(CanvasScaleMode::Expand);
        ExpectNear(canvas.Size(), c.expectedSize, c.what);
        EXPECT_NEAR(canvas.ScaleFactor().x, canvas.ScaleFactor().y, 1e-4) << c.what << ": never stretched";
    }
}

TEST_F(RectTransformTest, RectanglesFollowTheirAnchorsWhenTheScreenChangesShape) {
    // Authored at the reference size 1000 x 2000, then shown on a landscape screen before the first layout.
    world.Service<Screen>().SetSize({2000, 1000});
    GameObject& canvasObject = world.CreateObject("Canvas");
    canvasObject.SetActive(false); // as a scene file is read: every field is set before the canvas starts
    canvasObject.AddComponent<RectTransform>();
    GameObject& corner = MakeRect(canvasObject, "Corner", {0, 0}, {100, 100});
    auto& cornerRect = *corner.GetComponent<RectTransform>();
    cornerRect.SetAnchor({1, 1});
    cornerRect.SetPivot({1, 1});
    corner.transform.SetLocalPosition({490, 990, 0}); // 10 units in from the upper right corner
    GameObject& band = MakeRect(canvasObject, "Band", {0, 0}, {-40, 100});
    auto& bandRect = *band.GetComponent<RectTransform>();
    bandRect.SetAnchorMin({0, 0});
    bandRect.SetAnchorMax({1, 0});
    bandRect.SetPivot({0.5f, 0});
    band.transform.SetLocalPosition({0, -1000, 0}); // along the bottom edge, 20 units in on each side
    GameObject& inside = MakeRect(band, "Inside", {0, 0}, {10, 10});
    auto& insideRect = *inside.GetComponent<RectTransform>();
    insideRect.SetAnchor({1, 0.5f});
    inside.transform.SetLocalPosition({470, 50, 0}); // 10 units in from the band's right end
    GameObject& middle = MakeRect(canvasObject, "Middle", {0, 0}, {100, 100});
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.SetReferenceSize({1000, 2000});
    canvas.SetScaleMode(CanvasScaleMode::Expand);
    canvasObject.SetActive(true);

    auto expectAt = [&](const char* when, float screenWidth) {
        // One unit is half a pixel on both screens (the height of 2000 units is matched to 1000 pixels).
        const Rect cornerOnScreen = cornerRect.ScreenRect();
        ExpectNear(cornerOnScreen.Max(), {screenWidth - 5, 995}, std::string(when) + ": the corner");
        const Rect bandOnScreen = bandRect.ScreenRect();
        ExpectNear(bandOnScreen.min, {10, 0}, std::string(when) + ": the band's left end");
        ExpectNear(bandOnScreen.Max(), {screenWidth - 10, 50}, std::string(when) + ": the band's right end");
        ExpectNear(insideRect.ScreenRect().Center(), {screenWidth - 15, 25}, std::string(when) + ": inside");
        ExpectNear(middle.GetComponent<RectTransform>()->ScreenRect().Center(), {screenWidth / 2, 500},
                   std::string(when) + ": the middle");
    };
    expectAt("landscape", 2000);
    world.Service<Screen>().SetSize({500, 1000});
    Canvas::LayOutAll(world);
    expectAt("back at the reference's aspect", 500);
    world.Service<Screen>().SetSize({1000, 1000});
    Canvas::LayOutAll(world);
    expectAt("square", 1000);
    EXPECT_EQ(cornerRect.AnchoredPosition(), (Vector2{-10, -10})) << "the offset from the anchor is kept";
}

} // namespace
