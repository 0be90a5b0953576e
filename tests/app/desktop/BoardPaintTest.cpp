#include "DesktopFixture.hpp"
#include "app/frame/ButtonLooks.hpp"
#include "engine/core/Log.hpp"
#include "engine/media/ParticleSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiInput.hpp"

#include <cmath>

using namespace DesktopTests;

namespace {

struct Probe {
    const char* what;
    int x, y; // on the 400 x 300 picture
    Rgb expected;
    int tolerance = 2;
};

// Where the board's things land on a 400 x 300 picture: 15 pixels per world unit, the world origin at
// (200, 150), world z up the picture; the canvases map 400 x 300 units one to one.
const Probe BoardProbes[] = {
    {"nothing is drawn in the corner", 20, 20, Background},
    {"the red crate sits at the upper left", 50, 52, Red},
    {"the floor renderer", 100, 150, Floor},
    {"a solid box collider is a wall", 140, 210, Wall},
    {"a trigger zone is left out of the picture outside the debug overlay", 290, 120, Floor},
    {"the hero's body is a disc in its model's colour", 155, 150, HeroFire},
    {"the model the hero wears is not drawn again as a box", 174, 169, Floor},
    {"an image in its colour", 360, 30, Green},
    {"a canvas of a higher sort order covers one that comes later", 380, 30, Cyan},
    {"the filled half of a horizontal bar", 150, 275, Blue},
    {"the empty half of the bar", 250, 275, Background},
    {"a radial quarter fills the upper right", 60, 240, Yellow},
    {"a radial quarter leaves the upper left", 40, 240, Background},
    {"a radial quarter leaves the lower half", 60, 260, Background},
    {"a canvas group at half alpha fades what is under it", 350, 250, {138, 139, 141}, 3},
    {"a button in its normal look", 200, 210, ButtonGrey},
    {"an inactive image is not drawn", 50, 130, Background},
    {"a disabled canvas hides what is under it", 50, 170, Background},
    {"a later sibling covers an earlier one", 150, 90, Black},
    {"the earlier sibling shows where it is not covered", 125, 90, White},
};

class BoardPaintTest : public BoardFixture, public ::testing::WithParamInterface<int> {};

TEST_P(BoardPaintTest, EverythingLandsWhereTheCameraAndTheCanvasPutItAtAnyWindowSize) {
    const int scale = GetParam();
    const Desktop::SurfacePtr picture = Render(400 * scale, 300 * scale);
    for (const Probe& probe : BoardProbes)
        EXPECT_TRUE(
            Near(PixelAt(*picture, probe.x * scale, probe.y * scale), probe.expected, probe.tolerance))
            << probe.what << ": found " << PixelAt(*picture, probe.x * scale, probe.y * scale)
            << ", expected " << probe.expected;
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, BoardPaintTest, ::testing::Values(1, 2));

TEST_F(BoardFixture, AWiderWindowShowsMoreWorldButStretchesTheUi) {
    const Desktop::SurfacePtr picture = Render(600, 300);
    EXPECT_TRUE(Near(PixelAt(*picture, 150, 52), Red)) << "the world keeps its scale and stays centred";
    EXPECT_TRUE(Near(PixelAt(*picture, 50, 52), Background));
    EXPECT_TRUE(Near(PixelAt(*picture, 540, 30), Green)) << "the canvas stretches to the new width";
    EXPECT_TRUE(Near(PixelAt(*picture, 225, 275), Blue));
    EXPECT_TRUE(Near(PixelAt(*picture, 375, 275), Background));
}

TEST_F(BoardFixture, DrawingReadsTheSharedMaterialsWithoutGivingRenderersCopies) {
    Render();
    for (const char* name : {"RedCrate", "Floor", "Model"})
        EXPECT_FALSE(Object(name).GetComponent<Engine::Renderer>()->HasOwnMaterial()) << name;
}

TEST_F(BoardFixture, WithoutAMainCameraOnlyTheUiIsDrawn) {
    world.DestroyNow(Object("Camera"));
    const Desktop::SurfacePtr picture = Render();
    EXPECT_TRUE(Near(PixelAt(*picture, 50, 52), Background));
    EXPECT_TRUE(Near(PixelAt(*picture, 100, 150), Background));
    EXPECT_TRUE(Near(PixelAt(*picture, 360, 30), Green));
}

TEST_F(BoardFixture, CollidersFollowTheirObjectsTurnAndDisappearWhenSwitchedOff) {
    Engine::GameObject& wall = Object("Wall");
    wall.transform.SetEulerAngles({0, 90, 0});
    Desktop::SurfacePtr picture = Render();
    EXPECT_TRUE(Near(PixelAt(*picture, 140, 210), Floor)) << "the long side no longer runs along x";
    EXPECT_TRUE(Near(PixelAt(*picture, 200, 160), Wall)) << "it runs along z now";

    wall.GetComponent<Engine::BoxCollider>()->SetEnabled(false); // an open door
    picture = Render();
    EXPECT_TRUE(Near(PixelAt(*picture, 200, 160), Floor));
}

/// Pixels that are not floor at more than `distance` pixels from (cx, cy), within a box of `reach`.
int DifferentBeyond(const SDL_Surface& picture, int cx, int cy, int distance, int reach) {
    int count = 0;
    for (int y = cy - reach; y <= cy + reach; ++y)
        for (int x = cx - reach; x <= cx + reach; ++x)
            if (std::hypot(x - cx, y - cy) > distance && !Near(PixelAt(picture, x, y), Floor))
                ++count;
    return count;
}

TEST_F(BoardFixture, APlayingEffectIsABurstThatWidensAndAStoppedOneIsNotDrawn) {
    // Spark is at (245, 165) on the picture, Dud at (245, 105).
    Desktop::SurfacePtr picture = Render();
    EXPECT_GT(DifferentBeyond(*picture, 245, 165, 0, 12), 0) << "the burst shows";
    EXPECT_EQ(DifferentBeyond(*picture, 245, 165, 10, 25), 0) << "a new burst is small";
    EXPECT_EQ(CountDifferent(*picture, 230, 90, 261, 121, Floor), 0) << "a stopped effect draws nothing";

    for (int frame = 0; frame < 60; ++frame) // one of the effect's two seconds
        world.Tick(Step);
    picture = Render();
    EXPECT_GT(DifferentBeyond(*picture, 245, 165, 10, 25), 0) << "the burst has widened";

    Object("Spark").GetComponent<Engine::ParticleSystem>()->Stop();
    picture = Render();
    EXPECT_EQ(DifferentBeyond(*picture, 245, 165, 0, 25), 0);
}

struct LookCase {
    const char* what;
    void (*act)(Engine::World&, Engine::GameObject& play);
    Rgb expected;
};

// The button "Play" covers (160, 195) to (240, 225) on the picture; screen points count y upwards.
constexpr Engine::Vector2 OnPlay{200, 90};
constexpr Engine::Vector2 OffPlay{300, 40};

const LookCase LookCases[] = {
    {"untouched", [](Engine::World&, Engine::GameObject&) {}, ButtonGrey},
    {"hovered: lighter",
     [](Engine::World& w, Engine::GameObject&) { w.Service<Engine::UiInput>().PointerMove(OnPlay); },
     {159, 159, 159}},
    {"pressed: darker",
     [](Engine::World& w, Engine::GameObject&) {
         w.Service<Engine::UiInput>().PointerDown(OnPlay);
         w.Service<Frame::ButtonLooks>().NotePress(OnPlay);
     },
     {89, 89, 89}},
    {"pressed, then the pointer left it",
     [](Engine::World& w, Engine::GameObject&) {
         w.Service<Engine::UiInput>().PointerDown(OnPlay);
         w.Service<Frame::ButtonLooks>().NotePress(OnPlay);
         w.Service<Engine::UiInput>().PointerMove(OffPlay);
     },
     ButtonGrey},
    {"a press that began elsewhere passing over it",
     [](Engine::World& w, Engine::GameObject&) {
         w.Service<Engine::UiInput>().PointerDown(OffPlay);
         w.Service<Frame::ButtonLooks>().NotePress(OffPlay);
         w.Service<Engine::UiInput>().PointerMove(OnPlay);
     },
     ButtonGrey},
    {"released after a press: hovered again",
     [](Engine::World& w, Engine::GameObject&) {
         w.Service<Engine::UiInput>().PointerDown(OnPlay);
         w.Service<Frame::ButtonLooks>().NotePress(OnPlay);
         w.Service<Engine::UiInput>().PointerUp(OnPlay);
     },
     {159, 159, 159}},
    {"not interactable: greyed and half see-through over the wall",
     [](Engine::World&, Engine::GameObject& play) {
         play.GetComponent<Engine::Button>()->SetInteractable(false);
     },
     {118, 120, 128}},
    {"in a canvas group that is not interactable",
     [](Engine::World&, Engine::GameObject& play) {
         play.AddComponent<Engine::CanvasGroup>().SetInteractable(false);
     },
     {118, 120, 128}},
};

TEST_F(BoardFixture, ButtonsShowWhetherTheyAreHoveredPressedOrOff) {
    for (const LookCase& c : LookCases) {
        // Each case on a board of its own, so that no press or hover carries over.
        Engine::World fresh;
        LoadBoard(fresh);
        c.act(fresh, ObjectIn(fresh, "Play"));
        fresh.Tick(Step);
        const Desktop::SurfacePtr picture = Desktop::RenderOffscreen(fresh, 400, 300, Defaults());
        ASSERT_TRUE(picture);
        EXPECT_TRUE(Near(PixelAt(*picture, 200, 210), c.expected, 3))
            << c.what << ": found " << PixelAt(*picture, 200, 210) << ", expected " << c.expected;
    }
}

TEST_F(BoardFixture, ALabelIsWrittenInsideItsRectangleInItsColour) {
    // "Label" covers (140, 10) to (260, 50).
    Desktop::SurfacePtr picture = Render();
    EXPECT_GT(CountDifferent(*picture, 140, 10, 260, 50, Background, 40), 60) << "the text shows";
    EXPECT_EQ(CountDifferent(*picture, 100, 0, 140, 55, Background), 0) << "nothing spills to the left";
    EXPECT_EQ(CountDifferent(*picture, 260, 0, 300, 55, Background), 0) << "nor to the right";

    Object("Label").GetComponent<Engine::TextLabel>()->SetColor({1, 0, 0, 1});
    picture = Render();
    int red = 0, other = 0;
    for (int y = 10; y < 50; ++y)
        for (int x = 140; x < 260; ++x) {
            // Red ink over the background, at any coverage, adds red and takes green and blue away.
            const Rgb p = PixelAt(*picture, x, y);
            if (p.g > Background.g + 2 || p.b > Background.b + 2 || p.r < Background.r - 2)
                ++other;
            else if (p.r > 128)
                ++red;
        }
    EXPECT_GT(red, 60);
    EXPECT_EQ(other, 0) << "every written pixel is of the label's colour";

    Object("Label").GetComponent<Engine::TextLabel>()->SetText("");
    picture = Render();
    EXPECT_EQ(CountDifferent(*picture, 140, 10, 260, 50, Background), 0);
}

TEST_F(BoardFixture, AMissingFontLeavesTheLabelsOutWithOneWarning) {
    Frame::PaintOptions options = Defaults();
    options.fontPath = "/nonexistent/NoSuchFont.ttf";
    Engine::CaptureLog log;
    const Desktop::SurfacePtr picture = Render(400, 300, options);
    EXPECT_EQ(CountDifferent(*picture, 140, 10, 260, 50, Background), 0);
    EXPECT_TRUE(Near(PixelAt(*picture, 360, 30), Green)) << "the rest is drawn";
    const auto warnings = log.Messages(Engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("NoSuchFont.ttf"), std::string::npos);
}

TEST_F(BoardFixture, ASpriteIsASwatchOfItsListedColourTintedByTheImage) {
    // "Icon" covers (320, 90) to (380, 130) and shows the sprite "Icons/Fire".
    Frame::PaintOptions options = Defaults();
    options.spriteColors["Icons/Fire"] = {1, 0.4f, 0, 1};
    Desktop::SurfacePtr picture = Render(400, 300, options);
    EXPECT_TRUE(Near(PixelAt(*picture, 350, 110), {255, 102, 0}));
    EXPECT_EQ(CountDifferent(*picture, 322, 92, 378, 128, {255, 102, 0}), 0) << "one colour without its name";

    Object("Icon").GetComponent<Engine::Image>()->SetColor({1, 1, 1, 0.5f});
    picture = Render(400, 300, options);
    EXPECT_TRUE(Near(PixelAt(*picture, 325, 95), {138, 63, 14}, 3)) << "the image's alpha fades the swatch";
}

TEST_F(BoardFixture, ASpriteWithADrawingShowsItsShapesInTheMiddleMultipliedByTheImagesColour) {
    // "Icon" covers (320, 90) to (380, 130): the drawing's square is the 40 × 40 pixels in its middle.
    Frame::PaintOptions options = Defaults();
    options.spriteColors["Icons/Fire"] = {1, 0.4f, 0, 1};
    options.drawings["Icons/Fire"] = {
        {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, {0.5f, 1, 1, 1}},
        {{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, {1, 1, 0, 1}}};
    Object("Icon").GetComponent<Engine::Image>()->SetColor({1, 0.5f, 1, 1});
    const Desktop::SurfacePtr picture = Render(400, 300, options);
    EXPECT_TRUE(Near(PixelAt(*picture, 335, 95), {128, 128, 255}, 3)) << "the tint multiplies the shape";
    EXPECT_TRUE(Near(PixelAt(*picture, 350, 110), {255, 128, 0}, 3)) << "a later shape covers an earlier one";
    EXPECT_FALSE(Near(PixelAt(*picture, 325, 110), {255, 102, 0}, 30)) << "no swatch around the drawing";
    EXPECT_FALSE(Near(PixelAt(*picture, 325, 110), {128, 128, 255}, 30)) << "the drawing keeps its square";
}

TEST_F(BoardFixture, APanelIsStretchedOverItsWholeImage) {
    // "Icon" covers (320, 90) to (380, 130); the panel's left half is one colour, its right half another.
    Frame::PaintOptions options = Defaults();
    options.panels["Icons/Fire"] = {{{{-1, -1}, {0, -1}, {0, 1}, {-1, 1}}, {0, 0, 1, 1}},
                                    {{{0, -1}, {1, -1}, {1, 1}, {0, 1}}, {1, 1, 0, 1}}};
    const Desktop::SurfacePtr picture = Render(400, 300, options);
    EXPECT_TRUE(Near(PixelAt(*picture, 323, 110), {0, 0, 255}, 3)) << "out to the image's left edge";
    EXPECT_TRUE(Near(PixelAt(*picture, 377, 110), {255, 255, 0}, 3)) << "out to its right edge";
    EXPECT_TRUE(Near(PixelAt(*picture, 345, 93), {0, 0, 255}, 3)) << "and its top";
}

TEST_F(BoardFixture, UnlistedSpritesGetSteadyColoursOfTheirOwn) {
    auto swatch = [&](const char* sprite) {
        Object("Icon").GetComponent<Engine::Image>()->SetSprite(sprite);
        const Desktop::SurfacePtr picture = Render();
        return PixelAt(*picture, 350, 110);
    };
    const Rgb fire = swatch("Icons/Fire");
    const Rgb water = swatch("Icons/Water");
    EXPECT_FALSE(Near(fire, water, 10)) << fire << " and " << water;
    EXPECT_EQ(swatch("Icons/Fire"), fire);
    EXPECT_FALSE(Near(fire, White, 10)) << "a sprite is not drawn as a plain image";
}

} // namespace
