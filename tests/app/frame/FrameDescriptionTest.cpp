/*
 * Checks the list of drawable items that DescribeFrame makes of a loaded scene: their order,
 * shape, place in pixels, colour and clip. A fixture loads the board and ticks it once; each test
 * then changes objects or paint options, ticks the world where time matters, and describes the
 * frame again. Items carry no object names, so the tests find them by fill colour, text or
 * position. A position in the item list stands for drawing order, a later item lying over an
 * earlier one. The second fixture adds paint options that are kept between calls, through which
 * tests hand in art and switch the debug overlay or the shake.
 */
#include "action/character/Character.hpp"
#include "action/health/Health.hpp"
#include "app/frame/ColorMath.hpp"
#include "app/frame/DescribeFrame.hpp"
#include "app/frame/ScreenShake.hpp"
#include "app/frame/WorldPainter.hpp"
#include "engine/core/World.hpp"
#include "engine/media/Animator.hpp"
#include "engine/media/MediaTypes.hpp"
#include "engine/media/ParticleSystem.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderTypes.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Draggable.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Screen.hpp"
#include "engine/ui/UiFocus.hpp"
#include "engine/ui/UiInput.hpp"
#include "engine/ui/UiTypes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <variant>
#include <vector>

namespace {

/// The desktop board (tests/fixtures/desktop) on a screen of 400 × 300 pixels, where its canvases map
/// one unit to one pixel.
class FrameDescriptionTest : public ::testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, so objects a test adds, moves or
    // deactivates are not there for the next one. The screen gets its size before the tick, so the
    // first layout already works with 400 × 300.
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
    // Describes the world as it stands, without ticking, with default options and therefore no
    // art. The size repeats the one given to the Screen service; the pixel figures in the tests
    // rest on both being the same.
    Frame::FrameDescription Describe() {
        return Frame::DescribeFrame(world, {400, 300}, Frame::PaintOptions{});
    }

    Engine::World world;
};

// Compares the axes apart and with EXPECT, so a wrong x does not hide a wrong y and the calling
// test runs on.
void ExpectPoint(Frame::Point found, Frame::Point expected, const char* what) {
    EXPECT_NEAR(found.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(found.y, expected.y, 0.01f) << what;
}

TEST_F(FrameDescriptionTest, TheWorldComesFirstThenTheCanvasesInSortOrder) {
    const Frame::FrameDescription frame = Describe();
    EXPECT_EQ(frame.width, 400);
    EXPECT_EQ(frame.height, 300);
    // The first UI item splits the list in two: what precedes it belongs to another layer, and
    // what follows must be UI to the end.
    const auto firstUi = std::find_if(frame.items.begin(), frame.items.end(),
                                      [](const Frame::Item& item) { return item.layer == Frame::Layer::Ui; });
    // On an empty list begin equals end, so this stops the test there too and the call of back()
    // further down has an item to return.
    ASSERT_NE(firstUi, frame.items.begin()) << "the board's floor, crate, wall and hero are described";
    ASSERT_NE(firstUi, frame.items.end()) << "the board's canvases are described";
    EXPECT_TRUE(std::all_of(firstUi, frame.items.end(), [](const Frame::Item& item) {
        return item.layer == Frame::Layer::Ui;
    })) << "nothing of the world is drawn over the UI";
    // The canvas of sort order 1 holds one cyan image, drawn after everything of the other canvas.
    const auto* cover = std::get_if<Frame::Polygon>(&frame.items.back().shape);
    // The pointer is null if the last item is any other shape than a polygon, so the test must end
    // here before reading its fill.
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->fill.g, 1);
    EXPECT_EQ(cover->fill.r, 0);
    ExpectPoint(cover->points[0], {370, 50}, "the cover's lower-left corner, y down from the top");
}

TEST_F(FrameDescriptionTest, LabelsAndSpritesKeepWhatAFrontEndNeedsToDrawThem) {
    const Frame::FrameDescription frame = Describe();
    // Both pointers lead into frame.items, so the frame has to stay alive and unchanged while they
    // are used. Should several items match, the last one is kept.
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
    // The box is 40 high, and 0.6 × 40 = 24.
    EXPECT_EQ(label->pixelSize, 24) << "a label's text fills six tenths of its height";

    ASSERT_NE(icon, nullptr);
    // The corners run from the lower left by way of the lower right, so their order tells a
    // front-end which way up the picture goes. As y grows downwards, the lower edge has the larger
    // value: 130 against 90, for a picture 60 wide and 40 high.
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
        // Fresh options for each call, so the two counts differ by the debug setting alone.
        Frame::PaintOptions options;
        options.debugShapes = debug;
        const Frame::FrameDescription frame = Frame::DescribeFrame(world, {400, 300}, options);
        return std::count_if(frame.items.begin(), frame.items.end(), [](const Frame::Item& item) {
            // A zone may be described as a polygon or as a disc, so both shapes are tried; the
            // trigger colour is what identifies it.
            const auto* polygon = std::get_if<Frame::Polygon>(&item.shape);
            const auto* disc = std::get_if<Frame::Disc>(&item.shape);
            return (polygon && polygon->fill == Frame::WorldColors::Trigger) ||
                   (disc && disc->fill == Frame::WorldColors::Trigger);
        });
    };
    EXPECT_EQ(triggerShapes(Frame::DebugShapes::Hidden), 0);
    EXPECT_GT(triggerShapes(Frame::DebugShapes::Shown), 0);
}

/// A control with a second press, as a card is.
class Droppable : public Engine::Component, public Engine::FocusTarget {
public:
    // Lets the card take the focus that UiFocus hands out in the test below, though it is no
    // button.
    bool TakesFocus() const override { return true; }
    void OnFocusPress(const Engine::PointerEvent& /*event*/) override {}
    // The test searches the frame for exactly this text, so the two strings have to change
    // together.
    std::string AlternateHint() const override { return "F: drop"; }
};

// Describes the same scene three times: before the focus arrives, with the card focused, and with
// a panel laid over the card. The order of the steps matters, as each builds on the objects and
// the focus left by the one before.
TEST_F(FrameDescriptionTest, AFocusedControlThatIsNoButtonGetsARingAndItsHintOnItsFace) {
    world.CreateObject("EventSystem").AddComponent<Engine::EventSystem>();
    Engine::GameObject& canvas = world.CreateObject("ListCanvas");
    canvas.AddComponent<Engine::RectTransform>();
    // A reference size equal to the screen's keeps one canvas unit at one pixel.
    canvas.AddComponent<Engine::Canvas>().SetReferenceSize({400, 300});
    Engine::GameObject& list = world.CreateObject("List", &canvas);
    list.AddComponent<Engine::RectTransform>().SetSizeDelta({200, 100});
    list.AddComponent<Engine::RectMask>();
    Engine::GameObject& card = world.CreateObject("Card", &list);
    card.AddComponent<Engine::RectTransform>().SetSizeDelta({60, 60});
    card.AddComponent<Engine::Image>().SetColor({0, 0, 0.5f, 1});
    card.AddComponent<Droppable>();
    world.Tick(1.0f / 60);
    // Positions in the item list, empty where nothing matched. They are comparable with each other
    // because one description fills them all.
    struct Seen {
        std::optional<std::size_t> face, ring, hint;
        // Empty both when there is no hint and when the hint has no clip, so it says something
        // only once the hint is known to be there.
        std::optional<Frame::Box> hintClip;
    };
    auto look = [&] {
        const Frame::FrameDescription frame = Describe();
        Seen seen;
        for (std::size_t i = 0; i < frame.items.size(); ++i) {
            const Frame::Item& item = frame.items[i];
            if (const auto* polygon = std::get_if<Frame::Polygon>(&item.shape)) {
                // The card's dark blue serves as its name here. The ring is told from other
                // polygons by having an outline round a fully transparent fill.
                if (polygon->fill == Engine::Color{0, 0, 0.5f, 1})
                    seen.face = i;
                else if (polygon->outline && polygon->fill.a == 0)
                    seen.ring = i;
            } else if (const auto* text = std::get_if<Frame::Text>(&item.shape);
                       text && text->text == "F: drop") {
                seen.hint = i;
                seen.hintClip = item.clip;
            }
        }
        return seen;
    };
    // An optional tests true when it holds a value, even position 0, so these conditions ask
    // whether the item was found and not where.
    const Seen before = look();
    EXPECT_FALSE(before.ring || before.hint) << "no ring and no hint before the focus comes";
    world.Service<Engine::UiFocus>().Next(1);
    world.Tick(1.0f / 60);
    const Seen focused = look();
    // All three must be there before the comparisons below read them, since reading an empty
    // optional is undefined.
    ASSERT_TRUE(focused.face && focused.ring && focused.hint);
    EXPECT_GT(*focused.ring, *focused.face) << "the ring is drawn over the control's face";
    EXPECT_GT(*focused.hint, *focused.face) << "the hint is drawn over the control's face";
    EXPECT_TRUE(focused.hintClip) << "inside the card, the hint is cut with it by the list's mask";

    // The panel is created after the list under the same canvas, and at 300 × 200 it is larger
    // than the 200 × 100 list with the card in it. The focus is not moved, so the cover is what
    // makes ring and hint go.
    Engine::GameObject& panel = world.CreateObject("Panel", &canvas);
    panel.AddComponent<Engine::RectTransform>().SetSizeDelta({300, 200});
    panel.AddComponent<Engine::Image>().SetColor({0.2f, 0.2f, 0.2f, 1});
    world.Tick(1.0f / 60);
    const Seen covered = look();
    EXPECT_FALSE(covered.ring || covered.hint) << "a panel over the card hides its focus";
}

// Follows the clip of one card through a whole drag: clipped at rest, free while the pointer holds
// it, clipped again after the release.
TEST_F(FrameDescriptionTest, WhatLiesBelowAMaskIsClippedToItUnlessThePointerDragsIt) {
    world.CreateObject("EventSystem").AddComponent<Engine::EventSystem>();
    Engine::GameObject& canvas = world.CreateObject("ListCanvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>().SetReferenceSize({400, 300});
    // Gives each image a colour of its own, by which clipOf finds it again. The position is the
    // offset from the anchor, so {0, 0} puts the list in the middle of the canvas.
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
    // The centre lies at 200 + 90 = 290, so the card reaches from 260 to 320 across: 20 pixels
    // beyond the mask's right edge at 300. Without that overhang the mask would have nothing to
    // cut.
    Engine::GameObject& card = makeImage(list, "Card", {90, 0}, {60, 60}, {0, 0, 0.5f, 1});
    card.AddComponent<Engine::Draggable>();
    world.Tick(1.0f / 60);
    // Describes the frame anew on each call and returns the clip by value, so the result outlives
    // the frame it came from.
    auto clipOf = [&](Engine::Color color) {
        const Frame::FrameDescription frame = Describe();
        for (const Frame::Item& item : frame.items)
            if (const auto* polygon = std::get_if<Frame::Polygon>(&item.shape);
                polygon && polygon->fill == color)
                return item.clip;
        // An empty result means "not clipped" to the callers. The failure is recorded here so that
        // a missing item cannot pass for an unclipped one.
        ADD_FAILURE() << "no item of that colour";
        return std::optional<Frame::Box>{};
    };
    EXPECT_FALSE(clipOf({0.5f, 0, 0, 1})) << "the mask's own image is drawn whole";
    const std::optional<Frame::Box> clip = clipOf({0, 0, 0.5f, 1});
    ASSERT_TRUE(clip);
    // The clip is the list's whole rectangle, not its overlap with the card, which would be just
    // 40 pixels wide, from 260 to 300.
    EXPECT_NEAR(clip->x, 100, 0.01f);
    EXPECT_NEAR(clip->y, 100, 0.01f);
    EXPECT_NEAR(clip->width, 200, 0.01f);
    EXPECT_NEAR(clip->height, 100, 0.01f);

    auto& input = world.Service<Engine::UiInput>();
    // The press lands on the card's centre and the move takes it 100 pixels down, past the mask's
    // lower edge at 200. A tick follows each step so that the UI handles press, move and release
    // in separate frames.
    input.PointerDown({290, 150});
    world.Tick(1.0f / 60);
    input.PointerMove({290, 250});
    world.Tick(1.0f / 60);
    EXPECT_FALSE(clipOf({0, 0, 0.5f, 1})) << "a dragged card leaves the mask";
    input.PointerUp({290, 250});
    world.Tick(1.0f / 60);
    EXPECT_TRUE(clipOf({0, 0, 0.5f, 1}));
}

// The tests recognise art by this fill, so it has to stay a colour that nothing else on the board
// is drawn in; the counts of marked items depend on it.
constexpr Engine::Color Marked{1, 0, 1, 1};

/// A drawing of one shape in `Marked`: the whole square, or only its right half.
Frame::Drawing Mark(bool rightHalf = false) {
    // A drawing spans -1 to 1 on both axes with y upwards. The right half starts at 0, which makes
    // it 1 wide and 2 high; being lopsided, it shows a turn or a swapped side that the full square
    // would hide.
    const float left = rightHalf ? 0.0f : -1.0f;
    return {{{{left, -1}, {1, -1}, {1, 1}, {left, 1}}, Marked}};
}

/// The board with art: 15 pixels per world unit, the world origin at (200, 150), world z up the picture.
class WorldArtTest : public FrameDescriptionTest {
protected:
    // Inactive objects are searched as well, because tests switch the red crate off and afterwards
    // still fetch its material through this method.
    Engine::GameObject& Object(std::string_view name) {
        Engine::GameObject* found = nullptr;
        world.ForEachObject(Engine::Include::Inactive, [&](Engine::GameObject& object) {
            if (object.name == name)
                found = &object;
            return !found;
        });
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    /// The world polygons in `Marked`.
    std::vector<Frame::Item> MarkedItems() {
        // Each call describes the world again with the current options, so a test can change
        // either and simply ask once more. The fill is compared with its alpha, so a tinted or
        // faded mark does not count here. Items are copied and stay valid after the frame is gone.
        std::vector<Frame::Item> marked;
        // The loop binds to a member of the temporary frame, which keeps the whole frame alive
        // until the loop ends.
        for (const Frame::Item& item : Frame::DescribeFrame(world, {400, 300}, options).items)
            if (const auto* polygon = std::get_if<Frame::Polygon>(&item.shape);
                polygon && item.layer == Frame::Layer::World && polygon->fill == Marked)
                marked.push_back(item);
        return marked;
    }

    // Starts out with defaults in each test; art, debug materials and switches set here reach the
    // next description without a further call.
    Frame::PaintOptions options;
};

// The smallest box around a polygon item, in pixels. As y grows downwards, the box's y is its
// upper edge. The item must hold a polygon with at least one point; another shape makes std::get
// throw.
Frame::Box BoxOf(const Frame::Item& item) {
    const auto& points = std::get<Frame::Polygon>(item.shape).points;
    float minX = points[0].x, minY = points[0].y, maxX = minX, maxY = minY;
    for (const Frame::Point& p : points) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

TEST_F(WorldArtTest, ABodyWearsItsModelsArtInItsSquareInsteadOfADisc) {
    // The hero (radius 1 at x = -3) wears a "Fire" model; its body is a disc of radius 15 px at (155, 150).
    options.bodyArt["Fire"] = {Mark(), Frame::ArtFit::Square};
    Object("Hero").transform.SetEulerAngles({0, 90, 0}); // a body's art stays upright
    const std::vector<Frame::Item> marked = MarkedItems();
    ASSERT_EQ(marked.size(), 1u);
    // The body's centre is at 200 - 3 × 15 = 155 across and 150 down, so a square around its
    // 15-pixel radius starts at (140, 135) and has sides of 30.
    const Frame::Box box = BoxOf(marked[0]);
    EXPECT_NEAR(box.x, 140, 0.5f);
    EXPECT_NEAR(box.y, 135, 0.5f);
    EXPECT_NEAR(box.width, 30, 0.5f);
    EXPECT_NEAR(box.height, 30, 0.5f);
    for (const Frame::Item& item : Frame::DescribeFrame(world, {400, 300}, options).items)
        if (const auto* disc = std::get_if<Frame::Disc>(&item.shape)) {
            // Discs elsewhere on the board are allowed. Just one whose centre falls within the
            // body's own radius would mean that the plain body is still drawn.
            EXPECT_GT(std::hypot(disc->center.x - 155, disc->center.y - 150), 15)
                << "the body is no disc any more";
        }
}

TEST_F(WorldArtTest, ABodyWearsOnlyItsFirstRendererAndTheOthersUnderItShowOnTheirOwn) {
    // A mark on the ground under the hero (at x = -3): 4 units wide, so 60 px around (155, 150).
    options.bodyArt["Fire"] = {{{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, {0, 1, 1, 1}}}, Frame::ArtFit::Square};
    options.worldArt["Crate"] = {Mark(), Frame::ArtFit::Square};
    // The crate's own art would be in `Marked` too and spoil the count, so it is switched off; its
    // material is still borrowed for the mark.
    Object("RedCrate").SetActive(false);
    Engine::GameObject& mark = world.CreateObject("Mark", &Object("Hero"));
    // Below the hero's own origin, so that seen from above the mark comes under the body.
    mark.transform.SetLocalPosition({0, -0.4f, 0});
    auto& look = mark.AddComponent<Engine::MeshRenderer>();
    look.SetSharedMaterial(Object("RedCrate").GetComponent<Engine::Renderer>()->SharedMaterial());
    look.localSize = {4, 0.1f, 4};
    const Frame::FrameDescription frame = Frame::DescribeFrame(world, {400, 300}, options);
    // Positions in the item list rather than the items themselves, as the last check is about
    // which of the two is drawn first.
    std::vector<std::size_t> markAt, bodyAt;
    for (std::size_t i = 0; i < frame.items.size(); ++i)
        if (const auto* polygon = std::get_if<Frame::Polygon>(&frame.items[i].shape);
            polygon && frame.items[i].layer == Frame::Layer::World) {
            if (polygon->fill == Marked)
                markAt.push_back(i);
            else if (polygon->fill == Engine::Color{0, 1, 1, 1})
                bodyAt.push_back(i);
        }
    ASSERT_EQ(markAt.size(), 1u) << "the second renderer is drawn, not taken as worn by the body";
    ASSERT_EQ(bodyAt.size(), 1u) << "the body still wears its first renderer";
    EXPECT_NEAR(BoxOf(frame.items[markAt[0]]).width, 60, 0.5f);
    EXPECT_LT(markAt[0], bodyAt[0]) << "the mark lies under the body";
}

TEST_F(WorldArtTest, ARenderersArtLiesOnItsOwnBoxAndTurnsWithIt) {
    // The red crate: 2 × 2 units at (-10, 6.5), so 30 × 30 px centred on (50, 52.5); the mark covers the
    // drawing's right half (its x) from top to bottom (its y, world z).
    options.worldArt["Crate"] = {Mark(true), Frame::ArtFit::Stretch};
    // Unturned, the half covers 50 to 65 across and 37.5 to 67.5 down. After a quarter turn it
    // covers 35 to 65 across and 52.5 to 67.5 down: width and height change places, and the upper
    // edge is now the crate's middle.
    struct Case {
        float turn;                // degrees about the world's up axis
        float x, y, width, height; // where the mark lands
    } cases[] = {
        {0, 50, 37.5f, 15, 30},
        {90, 35, 52.5f, 30, 15}, // +x turns to -z: the right half now lies below the middle
    };
    for (const Case& c : cases) {
        // Sets the angle outright instead of adding to it, so each case stands apart from the one
        // before.
        Object("RedCrate").transform.SetEulerAngles({0, c.turn, 0});
        const std::vector<Frame::Item> marked = MarkedItems();
        ASSERT_EQ(marked.size(), 1u) << c.turn;
        const Frame::Box box = BoxOf(marked[0]);
        EXPECT_NEAR(box.x, c.x, 0.5f) << c.turn;
        EXPECT_NEAR(box.y, c.y, 0.5f) << c.turn;
        EXPECT_NEAR(box.width, c.width, 0.5f) << c.turn;
        EXPECT_NEAR(box.height, c.height, 0.5f) << c.turn;
    }
}

// The state's name follows the material's after a slash. "closed" has no entry of its own and
// falls back to the plain "Crate" art, 30 pixels wide; "open" finds the half drawing, 15 wide.
TEST_F(WorldArtTest, AnAnimatorsStateChoosesItsOwnArtWhereThereIsOne) {
    auto& animator = Object("RedCrate").AddComponent<Engine::Animator>();
    options.worldArt["Crate"] = {Mark(), Frame::ArtFit::Stretch};
    options.worldArt["Crate/open"] = {Mark(true), Frame::ArtFit::Stretch};
    const struct {
        const char* state;
        float width;
    } cases[] = {{"closed", 30}, {"open", 15}};
    for (const auto& c : cases) {
        // No tick comes between this and the description, so the new state has to show at once.
        animator.Play(c.state);
        const std::vector<Frame::Item> marked = MarkedItems();
        ASSERT_EQ(marked.size(), 1u) << c.state;
        EXPECT_NEAR(BoxOf(marked[0]).width, c.width, 0.5f) << c.state;
    }
}

TEST_F(WorldArtTest, TilesRunAlongTheLongerSideCutToTheFootprint) {
    // The floor: 16 × 12 units, 240 × 180 px from (80, 60): two tiles of 180 px, the second one cut.
    options.worldArt["Stone"] = {Mark(), Frame::ArtFit::Tile};
    const std::vector<Frame::Item> marked = MarkedItems();
    ASSERT_EQ(marked.size(), 2u);
    for (const Frame::Item& tile : marked) {
        // Both tiles carry the whole floor as their clip and keep their full size as polygons. The
        // cutting is thus left to whoever draws the clip, and BoxOf still measures 180 for the
        // second tile.
        ASSERT_TRUE(tile.clip.has_value());
        EXPECT_NEAR(tile.clip->x, 80, 0.5f);
        EXPECT_NEAR(tile.clip->y, 60, 0.5f);
        EXPECT_NEAR(tile.clip->width, 240, 0.5f);
        EXPECT_NEAR(tile.clip->height, 180, 0.5f);
        EXPECT_NEAR(BoxOf(tile).width, 180, 0.5f);
        EXPECT_NEAR(BoxOf(tile).height, 180, 0.5f);
    }
    EXPECT_NEAR(BoxOf(marked[0]).x, 80, 0.5f);
    EXPECT_NEAR(BoxOf(marked[1]).x, 260, 0.5f);
}

TEST_F(WorldArtTest, DebugMaterialsAndCollidersUnderALookShowOnlyInTheOverlay) {
    options.worldArt["Crate"] = {Mark(), Frame::ArtFit::Stretch};
    // Names the crate's material as one for debugging, so its art is held back although there is
    // an entry for it.
    options.debugMaterials = {"Crate"};
    // The wall's collider gets a look of its own: then the collider is the overlay's business.
    auto& look = Object("Wall").AddComponent<Engine::MeshRenderer>();
    look.localSize = {10, 2, 1};
    // Counts polygons in the colour of solid colliders; the options are read at each call, so the
    // same function serves both halves of the test.
    auto solids = [&] {
        const Frame::FrameDescription frame = Frame::DescribeFrame(world, {400, 300}, options);
        return std::count_if(frame.items.begin(), frame.items.end(), [](const Frame::Item& item) {
            const auto* polygon = std::get_if<Frame::Polygon>(&item.shape);
            return polygon && polygon->fill == Frame::WorldColors::Solid;
        });
    };
    EXPECT_TRUE(MarkedItems().empty());
    EXPECT_EQ(solids(), 0);
    // This switch alone brings back both things that were missing: the art of the debug material
    // and the wall's collider.
    options.debugShapes = Frame::DebugShapes::Shown;
    EXPECT_EQ(MarkedItems().size(), 1u);
    EXPECT_EQ(solids(), 1);
}

TEST_F(WorldArtTest, AOneShotEffectsLookShowsOnlyWhileItPlaysSpreadingAndFading) {
    // Spark plays its two seconds from the start, at (245, 165); Dud is stopped.
    options.worldArt["Crate"] = {Mark(), Frame::ArtFit::Square};
    // Both effects get the same look, sharing the crate's material and so its art, which leaves
    // playing or being stopped as what tells them apart. At 15 pixels a unit, a size of 4 is 60
    // pixels.
    for (const char* name : {"Spark", "Dud"}) {
        auto& look = Object(name).AddComponent<Engine::MeshRenderer>();
        look.SetSharedMaterial(Object("RedCrate").GetComponent<Engine::Renderer>()->SharedMaterial());
        look.localSize = {4, 0.2f, 4};
    }
    Object("RedCrate").SetActive(false);
    // Compares red, green and blue but not alpha. The look fades as the effect plays, and
    // MarkedItems, which wants the exact colour, would lose it.
    auto look = [&] {
        std::vector<Frame::Item> seen;
        for (const Frame::Item& item : Frame::DescribeFrame(world, {400, 300}, options).items)
            if (const auto* polygon = std::get_if<Frame::Polygon>(&item.shape);
                polygon && polygon->fill.r == 1 && polygon->fill.g == 0 && polygon->fill.b == 1)
                seen.push_back(item);
        return seen;
    };
    std::vector<Frame::Item> early = look();
    ASSERT_EQ(early.size(), 1u) << "the playing effect's look, not the stopped one's";
    // Refers into `early`, which therefore must not be reassigned; the later look goes into a
    // vector of its own.
    const auto& first = std::get<Frame::Polygon>(early[0].shape);
    EXPECT_NEAR(BoxOf(early[0]).x + BoxOf(early[0]).width / 2, 245, 0.5f);
    EXPECT_LT(BoxOf(early[0]).width, 60) << "it starts smaller than its size";
    // 60 ticks of 1/60 s make one second, half of the effect's two.
    for (int frame = 0; frame < 60; ++frame)
        world.Tick(1.0f / 60);
    const std::vector<Frame::Item> later = look();
    ASSERT_EQ(later.size(), 1u);
    EXPECT_NEAR(BoxOf(later[0]).width, 60, 0.5f) << "by half-way it has its full size";
    EXPECT_LT(std::get<Frame::Polygon>(later[0].shape).fill.a, first.fill.a) << "and fades";
    // 130 ticks in all, about 2.17 s, which is safely past the effect's end.
    for (int frame = 0; frame < 70; ++frame)
        world.Tick(1.0f / 60);
    EXPECT_TRUE(look().empty()) << "an effect that has played leaves no look behind";
}

TEST_F(WorldArtTest, AHitShowsItsPointsRisingOverTheSpotAndADeathAPuffForAMoment) {
    auto& health = Object("Hero").AddComponent<TopDown::Health>();
    // Gathers texts and the half-transparent discs with full red, which are what a hit or a death
    // adds to the world layer. The order of the frame is kept, and the last checks rely on it.
    auto marks = [&] {
        std::vector<Frame::Item> seen;
        for (const Frame::Item& item : Frame::DescribeFrame(world, {400, 300}, options).items)
            if (item.layer == Frame::Layer::World && (std::holds_alternative<Frame::Text>(item.shape) ||
                                                      (std::holds_alternative<Frame::Disc>(item.shape) &&
                                                       std::get<Frame::Disc>(item.shape).fill.r == 1 &&
                                                       std::get<Frame::Disc>(item.shape).fill.a < 0.5f)))
                seen.push_back(item);
        return seen;
    };
    // This look comes before any damage on purpose: it is the first sight of the health, against
    // which the later hits show.
    EXPECT_TRUE(marks().empty()) << "a health seen for the first time made no hit";
    health.Damage(3, nullptr, 0, 0);
    std::vector<Frame::Item> hit = marks();
    ASSERT_EQ(hit.size(), 1u);
    // A copy, because `hit` is filled anew below while this first number is still needed for
    // comparison.
    const Frame::Text number = std::get<Frame::Text>(hit[0].shape);
    EXPECT_EQ(number.text, "-3");
    EXPECT_GT(number.color.r, number.color.g) << "a loss is red";
    EXPECT_NEAR(number.box.x + number.box.width / 2, 155, 0.5f) << "over the hero";
    EXPECT_LT(number.box.y + number.box.height, 150) << "above its middle";
    EXPECT_EQ(marks().size(), 1u) << "a second look in the same frame adds nothing";
    // A third of a second: long enough for the number to have moved and paled, but not to have
    // gone.
    for (int frame = 0; frame < 20; ++frame)
        world.Tick(1.0f / 60);
    hit = marks();
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_LT(std::get<Frame::Text>(hit[0].shape).box.y, number.box.y) << "it rises";
    EXPECT_LT(std::get<Frame::Text>(hit[0].shape).color.a, number.color.a) << "and fades";
    // Together with the 20 ticks before, one second has passed since the hit.
    for (int frame = 0; frame < 40; ++frame)
        world.Tick(1.0f / 60);
    EXPECT_TRUE(marks().empty()) << "gone after its moment";

    health.Kill();
    hit = marks();
    ASSERT_EQ(hit.size(), 2u) << "the points it lost and the puff";
    // The number shows what was really lost: 3 points went before, and the killing blow takes the
    // 7 that were left.
    EXPECT_EQ(std::get<Frame::Text>(hit[0].shape).text, "-7");
    EXPECT_TRUE(std::holds_alternative<Frame::Disc>(hit[1].shape));
}

TEST_F(WorldArtTest, ABlinkingBodyKeepsItsLookTintedInsteadOfTurningIntoAPlainDisc) {
    options.bodyArt["Fire"] = {Mark(), Frame::ArtFit::Square};
    auto& health = Object("Hero").AddComponent<TopDown::Health>();
    health.model = Engine::Ref<Engine::GameObject>(Object("Model"));
    // A blinking look is the art's own fill multiplied by one of two tints, so the expected
    // colours are worked out from the same constants and follow them if they change.
    const Engine::Color flashed = Frame::Multiply(Marked, Frame::WorldColors::HitFlash);
    const Engine::Color glowing = Frame::Multiply(Marked, Frame::WorldColors::HitGlow);
    // How many of the body's looks are plain, blinking off, blinking on, and plain discs.
    auto looks = [&] {
        // Each comparison adds 0 or 1. A disc counts when its centre is within a pixel of the
        // hero's at (155, 150), which is where the plain body would be.
        int plain = 0, off = 0, on = 0, discs = 0;
        for (const Frame::Item& item : Frame::DescribeFrame(world, {400, 300}, options).items) {
            if (const auto* polygon = std::get_if<Frame::Polygon>(&item.shape)) {
                plain += polygon->fill == Marked;
                off += polygon->fill == flashed;
                on += polygon->fill == glowing;
            }
            if (const auto* disc = std::get_if<Frame::Disc>(&item.shape))
                discs += std::hypot(disc->center.x - 155, disc->center.y - 150) < 1;
        }
        return std::array{plain, off, on, discs};
    };
    // The third argument is how long the body flickers, here half a second.
    health.Damage(3, nullptr, 0.5f, 0);
    // Shown for 0.1 s, hidden for the next 0.1 s, and so on until 0.5 s after the hit.
    struct Moment {
        // Ticks to run before this look, counted from the look before it.
        int frames;
        // In the order that `looks` returns them: plain, off, on, discs.
        std::array<int, 4> seen;
        const char* what;
    };
    // The looks fall at 3, 9, 15, 21 and 33 ticks, that is 0.05, 0.15, 0.25, 0.35 and 0.55 s. The
    // first four are in the middle of a 0.1 s phase, so rounding in the summed time cannot tip
    // them into the next one; the last is past the end.
    for (const Moment& moment :
         {Moment{3, {0, 0, 1, 0}, "blinking on: its look lightly tinted"},
          Moment{6, {0, 1, 0, 0}, "blinking off: the same look tinted deeper, no disc"},
          Moment{6, {0, 0, 1, 0}, "on again"}, Moment{6, {0, 1, 0, 0}, "off again"},
          Moment{12, {1, 0, 0, 0}, "after the flicker: its own look"}}) {
        for (int frame = 0; frame < moment.frames; ++frame)
            world.Tick(1.0f / 60);
        EXPECT_EQ(looks(), moment.seen) << moment.what << " at " << world.Time().time << " s";
    }
}

/// The first point of every world polygon: the walls and crates of the board.
std::vector<Frame::Point> WorldCorners(const Frame::FrameDescription& frame, Frame::Layer layer) {
    // Corners keep the order of the items, so equal places in two lists mean the same polygon as
    // long as the scene's polygons stay the same. Discs and texts are left out, so a hit's rising
    // number is not mistaken for movement.
    std::vector<Frame::Point> corners;
    for (const Frame::Item& item : frame.items)
        if (const auto* polygon = std::get_if<Frame::Polygon>(&item.shape); polygon && item.layer == layer)
            corners.push_back(polygon->points.front());
    return corners;
}

TEST_F(WorldArtTest, ThePlayersHeavyHitShakesTheWorldButNotTheScreensForAMoment) {
    auto& hero = Object("Hero");
    hero.AddComponent<TopDown::Character>().characterType = TopDown::CharacterType::Player;
    auto& health = hero.AddComponent<TopDown::Health>();
    // With 100 points the hero outlives the blows of 2, 20 and 20 below; a death would add things
    // of its own to the frame.
    health.maximumHealth = health.initialHealth = 100;
    health.ResetHealthToMaxHealth();
    auto& other = Object("Spark").AddComponent<TopDown::Health>();
    other.maximumHealth = other.initialHealth = 100;
    other.ResetHealthToMaxHealth();
    other.Owner().GetComponent<Engine::ParticleSystem>()->Stop(); // its sparks would move on their own
    // The still frame that later ones are measured against. It has to be taken before the first
    // damage.
    const Frame::FrameDescription still = Frame::DescribeFrame(world, {400, 300}, options);
    const std::vector<Frame::Point> world0 = WorldCorners(still, Frame::Layer::World);
    ASSERT_FALSE(world0.empty());
    // How far every world polygon moved from its still place (NaN: not all alike), and whether the UI stayed.
    auto moved = [&] {
        // Takes the first polygon's shift as the measure and requires the same of the others
        // within a thousandth of a pixel. NaN compares false with everything, so a world that does
        // not move as one fails whichever check the caller makes.
        const Frame::FrameDescription frame = Frame::DescribeFrame(world, {400, 300}, options);
        EXPECT_EQ(WorldCorners(frame, Frame::Layer::Ui).size(), WorldCorners(still, Frame::Layer::Ui).size());
        for (std::size_t i = 0; i < WorldCorners(frame, Frame::Layer::Ui).size(); ++i)
            ExpectPoint(WorldCorners(frame, Frame::Layer::Ui)[i], WorldCorners(still, Frame::Layer::Ui)[i],
                        "the screens hold still");
        const std::vector<Frame::Point> now = WorldCorners(frame, Frame::Layer::World);
        // Lists of different length cannot be compared place by place, so this also guards the
        // indexing below.
        if (now.size() != world0.size())
            return std::nanf("");
        const Frame::Point by{now[0].x - world0[0].x, now[0].y - world0[0].y};
        for (std::size_t i = 0; i < now.size(); ++i)
            if (std::fabs(now[i].x - world0[i].x - by.x) > 1e-3f ||
                std::fabs(now[i].y - world0[i].y - by.y) > 1e-3f)
                return std::nanf("");
        return std::hypot(by.x, by.y);
    };
    // Reach is a fraction of the picture's height, so times 300 it is the largest shift in pixels.
    const float reach = Frame::ScreenShake::Reach * 300;
    auto tick = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame)
            world.Tick(1.0f / 60);
    };

    // Larger than either of the hero's heavy hits, so it is not the amount that keeps the world
    // still but whom it strikes.
    other.Damage(50, nullptr, 0, 0);
    EXPECT_EQ(moved(), 0) << "an enemy's hit shakes nothing";
    health.Damage(2, nullptr, 0, 0);
    EXPECT_EQ(moved(), 0) << "a light hit shakes nothing";
    // Lets a second go by, so that nothing of the light hit is left when the heavy one is
    // measured.
    tick(60);

    health.Damage(20, nullptr, 0, 0);
    tick(1);
    const float first = moved();
    EXPECT_GT(first, 0.2f * reach) << "all of the world moves together";
    EXPECT_LE(first, reach + 1e-3f);
    // Looks at each frame and not just at the end, since a shake swings and could overstep between
    // two distant looks.
    for (int frame = 0; frame < 8; ++frame) {
        tick(1);
        EXPECT_LE(moved(), reach + 1e-3f) << "never beyond its reach";
    }
    // 18 ticks after the hit, 0.3 s, the shift is below a tenth of the reach; four ticks later, at
    // about 0.37 s, it must be exactly zero.
    tick(9);
    EXPECT_LT(moved(), 0.1f * reach) << "dying away";
    tick(4);
    EXPECT_EQ(moved(), 0) << "still again once its time is over";

    health.Damage(20, nullptr, 0, 0);
    tick(2);
    // Comes two ticks into a new shake, so the stillness is due to the pause and not to the shake
    // having ended.
    world.SetTimeScale(0);
    EXPECT_EQ(moved(), 0) << "a paused world holds still";
    world.SetTimeScale(1);
    tick(1);
    EXPECT_GT(moved(), 0) << "and shakes again once it runs";
    // No tick lies between this and the check before, which still found movement, so the option
    // alone accounts for the zero.
    options.screenShake = false;
    EXPECT_EQ(moved(), 0) << "those who want less motion see none";
}

TEST_F(WorldArtTest, AOneShotEffectOfItsOwnColourFlaresInItWideningAndFadingWhileOthersKeepTheirRing) {
    // Spark plays its two seconds from the start, at (245, 165), 15 px a unit.
    auto& spark = *Object("Spark").GetComponent<Engine::ParticleSystem>();
    // Strong in blue and weak in red, which is what `seen` goes by.
    spark.color = {0.1f, 0.35f, 0.95f, 1};
    struct Seen {
        // A glow is a blue disc on the effect's centre, a ring dot a blue disc away from it, and a
        // spark a blue polygon near it.
        int glows = 0, sparks = 0, ringDots = 0;
        float glowRadius = 0, glowAlpha = 0, farthestSpark = 0;
    };
    auto seen = [&] {
        Seen s;
        for (const Frame::Item& item : Frame::DescribeFrame(world, {400, 300}, options).items) {
            if (item.layer != Frame::Layer::World)
                continue;
            if (const auto* disc = std::get_if<Frame::Disc>(&item.shape)) {
                // Alpha is left out of the test, so a fading disc is still recognised.
                const bool blue = disc->fill.b > 0.9f && disc->fill.r < 0.2f;
                const bool centred = std::hypot(disc->center.x - 245, disc->center.y - 165) < 0.5f;
                s.glows += blue && centred;
                s.ringDots += blue && !centred;
                if (blue && centred) {
                    s.glowRadius = disc->radius;
                    s.glowAlpha = disc->fill.a;
                }
            }
            if (const auto* polygon = std::get_if<Frame::Polygon>(&item.shape);
                polygon && polygon->fill.b > 0.9f) {
                float farthest = 0;
                // Measures to the polygon's farthest corner, so a spark counts as near only if the
                // whole of it is.
                for (const Frame::Point& p : polygon->points)
                    farthest = std::max(farthest, std::hypot(p.x - 245, p.y - 165));
                if (farthest < 80) { // the board's own blue things lie farther away
                    ++s.sparks;
                    s.farthestSpark = std::max(s.farthestSpark, farthest);
                }
            }
        }
        return s;
    };
    const Seen early = seen();
    EXPECT_EQ(early.glows, 1) << "in the colour it was given";
    EXPECT_EQ(early.ringDots, 10);
    EXPECT_EQ(early.sparks, 12);
    // 15 pixels are one world unit, so at the start the sparks are still close around the centre.
    EXPECT_LT(early.farthestSpark, 15) << "from its middle";
    // One second on, the effect is half-way through its two, so it is still playing when seen
    // again.
    for (int frame = 0; frame < 60; ++frame)
        world.Tick(1.0f / 60);
    const Seen later = seen();
    EXPECT_GT(later.glowRadius, early.glowRadius) << "the glow swells";
    EXPECT_LT(later.glowAlpha, early.glowAlpha) << "and fades";
    EXPECT_GT(later.farthestSpark, 2 * early.farthestSpark) << "the sparks fly out";

    // Takes hold without a tick: the effect goes back to ten dots in its own colour, with neither
    // glow nor sparks.
    spark.loop = true;
    const Seen looping = seen();
    EXPECT_EQ(looping.glows + looping.sparks, 0) << "a looping effect keeps its plain ring";
    EXPECT_EQ(looping.ringDots, 10);
    spark.loop = false;
    spark.color = {0, 0, 0, 0};
    // With a colour of all zeros the blue test finds nothing, so the effect is measured by how
    // many world items vanish when it stops. The count with the effect has to be taken before
    // Stop.
    const auto worldItems = [&] {
        const Frame::FrameDescription frame = Frame::DescribeFrame(world, {400, 300}, options);
        return std::count_if(frame.items.begin(), frame.items.end(),
                             [](const Frame::Item& item) { return item.layer == Frame::Layer::World; });
    };
    const auto withEffect = worldItems();
    spark.Stop();
    EXPECT_EQ(withEffect - worldItems(), 10) << "one of no colour of its own keeps its plain ring";
}

} // namespace
