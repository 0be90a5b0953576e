/*
 * Plays the shipped game with the bot in a real window and judges bitmaps of chosen frames by
 * their pixel colours. Both tests work through the window loop's afterFrame callback, which first
 * runs the session's own AfterFrame, then counts frames in a scene and acts on exact counts: it
 * notes what the game reports, asks for pictures and pushes SDL events. The pictures are loaded
 * and compared only once RunDesktop has returned. A picture is asked for by the number of the
 * following frame, so each run goes on past its last request before it pushes the quit event.
 */
#include "app/controls/TouchJoystick.hpp"
#include "app/desktop/RunDesktop.hpp"
#include "app/desktop/SdlColor.hpp"
#include "app/headless/GameQueries.hpp"
#include "app/headless/PlaySession.hpp"
#include "engine/render/MaterialLibrary.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/UiRaycast.hpp"
#include "game/analytics/ElementName.hpp"
#include "tests/app/desktop/support/Pictures.hpp"
#include "tests/app/desktop/support/WindowDisplay.hpp"
#include "tests/app/headless/HeadlessFixture.hpp"

#include <SDL.h>
#include <algorithm>
#include <fmt/format.h>
#include <map>
#include <optional>

namespace WindowTests {

namespace {

using DesktopTests::Rgb;

const std::filesystem::path ShippedContent = std::filesystem::path(ELEMENTS_SOURCE_DIR) / "content";

Rgb BytesOf(Engine::Color color) {
    const SDL_Color c = Desktop::ToSdl(color);
    return {c.r, c.g, c.b};
}

/// The base colour of the shipped material of that name, as bytes.
Rgb MaterialColor(Engine::World& world, const std::string& name) {
    // A missing material is recorded as a failure but does not stop the test, so the null case
    // still has to return something: a default Rgb, which the caller then compares as if it were
    // the colour.
    const Engine::MaterialRef material = world.Service<Engine::MaterialLibrary>().Find(name);
    EXPECT_NE(material, nullptr) << name;
    return material ? BytesOf(material->GetColor(Engine::Material::BaseColor)) : Rgb{};
}

/// How many pixels of the whole picture are near `colour`.
int CountNear(const SDL_Surface& picture, Rgb colour) {
    // What counts as near is decided by CountDifferent, whose count is taken from the total: of
    // the 518400 pixels of a 540 x 960 picture, 518000 different ones leave 400 near.
    return picture.w * picture.h - DesktopTests::CountDifferent(picture, 0, 0, picture.w, picture.h, colour);
}

/// The share of the picture that its most common colour covers: near 1 for a blank or failed frame.
double LargestShare(const SDL_Surface& picture) {
    // Colours are told apart exactly, with no tolerance, so a smooth gradient counts as many
    // colours. If 9600 of 10000 pixels share one colour the result is 0.96, which the tests' limit
    // of 0.95 rejects.
    std::map<std::tuple<int, int, int>, int> counts;
    for (int y = 0; y < picture.h; ++y)
        for (int x = 0; x < picture.w; ++x) {
            const Rgb p = DesktopTests::PixelAt(picture, x, y);
            ++counts[{p.r, p.g, p.b}];
        }
    int largest = 0;
    for (const auto& [colour, count] : counts)
        largest = std::max(largest, count);
    return static_cast<double>(largest) / (picture.w * picture.h);
}

/// The shipped game played by the bot in a window on a private X server, a frame at a fixed step so
/// that the same frames are drawn on every machine, with pictures taken as a player would see them.
class GameScreenshotTest : public HeadlessTests::HeadlessTest {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(ShippedContent / "scenes" / "Main.json"))
            GTEST_SKIP() << "the shipped content has no menu scene";
        std::string why;
        // One display serves every window of these tests, so it must hold the widest (1280) and
        // the tallest (960) of the shapes used below.
        screen = DesktopTests::WindowDisplay::Open(1300, 1000, why);
        if (!screen)
            GTEST_SKIP() << "The game's window test needs a private X server, and here " << why;
        folder = screen->Folder();
    }

    // Owned by the fixture so that the display outlasts the window loop and the loading of the
    // pictures from its folder.
    std::unique_ptr<DesktopTests::WindowDisplay> screen;
    std::filesystem::path folder;
};

TEST_F(GameScreenshotTest, TheMenuShowsTheCardsAndTheFirstDungeonTheHeroInItsElement) {
    Headless::PlayOptions options;
    options.contentRoot = ShippedContent;
    std::ostringstream out;
    Headless::PlaySession session(options, out, Headless::Player::Bot);
    session.Start();
    Engine::World& world = session.World();

    const std::filesystem::path menuShot = folder / "menu.bmp";
    const std::filesystem::path dungeonShot = folder / "dungeon.bmp";
    // What the pictures must show, read from the game as each picture is taken.
    std::vector<std::string> cards;
    std::string heroElement;
    std::optional<Rgb> heroColor;
    int menuFrames = 0, dungeonFrames = 0;

    Desktop::DesktopOptions window;
    window.renderer = Desktop::RendererKind::Software;
    window.fixedStep = 1.0f / 60;
    // At the fixed step this caps the run at 7200 frames, or 120 s of game time; a bot that gets
    // stuck then shows up as a wrong dungeonFrames after the loop.
    window.maxFrames = 60 * 120; // the bot reaches the dungeon in about 15 s of game time
    window.afterFrame = [&](const Desktop::FrameContext& frame) {
        if (session.AfterFrame() != Headless::SessionState::Playing)
            return;
        const std::string& scene = world.ActiveScene().Name();
        // The counter moves only while the scene matches, and the test for equality holds once, so
        // the cards are gathered a single time, half a second of game time into the menu.
        if (scene == "Main" && ++menuFrames == 30) {
            for (const auto& entry : Headless::FindProfile(world)->elements)
                if (entry->count > 0)
                    cards.push_back(Tessivar::Analytics::ElementName(entry->type));
            // This frame has already been drawn when the callback runs, so the next one is asked
            // for.
            frame.screenshots.push_back({frame.frame + 1, menuShot});
        }
        // Three seconds into the first dungeon: the hero is there and the first room fights.
        if (scene == "Dungeon1" && ++dungeonFrames == 180) {
            if (TopDown::Character* hero = Headless::FindHero(world)) {
                heroElement = Headless::ElementOf(hero->Owner());
                // The colour stays empty if the hero has no renderer or no material; the check
                // after the loop reports that instead of comparing against a made-up colour.
                if (const auto* look = hero->Owner().GetComponentInChildren<Engine::Renderer>())
                    if (look->SharedMaterial())
                        heroColor = BytesOf(look->SharedMaterial()->GetColor(Engine::Material::BaseColor));
            }
            frame.screenshots.push_back({frame.frame + 1, dungeonShot});
        }
        // The picture asked for at 180 is of frame 181, so quitting at 182 leaves time for it.
        if (dungeonFrames == 182) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    ASSERT_EQ(Desktop::RunDesktop(world, window), 0);
    // Checked before the pictures are loaded, so that a bot that never arrived is reported with
    // its log and not as a missing file.
    ASSERT_EQ(dungeonFrames, 182) << "the bot did not reach the first dungeon:\n" << out.str();

    const Desktop::SurfacePtr menu = DesktopTests::LoadPicture(menuShot);
    ASSERT_NE(menu, nullptr);
    EXPECT_LT(LargestShare(*menu), 0.95) << "the menu is more than a blank screen";
    // With no cards the loop below would check nothing and pass.
    ASSERT_FALSE(cards.empty());
    // The element's name doubles as the name of its material, so the two must stay equal in the
    // content.
    for (const std::string& card : cards)
        EXPECT_GT(CountNear(*menu, MaterialColor(world, card)), 300)
            << "the " << card << " card shows its element";

    const Desktop::SurfacePtr dungeon = DesktopTests::LoadPicture(dungeonShot);
    ASSERT_NE(dungeon, nullptr);
    EXPECT_LT(LargestShare(*dungeon), 0.95) << "the dungeon is more than a blank screen";
    EXPECT_EQ(heroElement, "Fire") << "the bot fights the first dungeon with its first card";
    ASSERT_TRUE(heroColor.has_value());
    EXPECT_EQ(*heroColor, MaterialColor(world, "Fire")) << "the hero wears its element";
    EXPECT_GT(CountNear(*dungeon, *heroColor), 300) << "the hero shows in its element's colour";
    // The mark to beat is taken from the menu picture rather than fixed, since some menu pixels
    // may fall near the wall colour by chance.
    EXPECT_GT(CountNear(*dungeon, MaterialColor(world, "Wall")),
              CountNear(*menu, MaterialColor(world, "Wall")))
        << "the dungeon's walls show, which the menu has none of";
}

// Also the divisor that turns screen points into a finger's 0 to 1 coordinates, so neither side
// may be zero.
struct Shape {
    int width, height;
};

/// A finger put down on the first dungeon's field, in a portrait and a landscape window: the joystick shows
/// in the picture where it landed, its knob lighter than the floor round it, and it is gone when the finger
/// lifts.
TEST_F(GameScreenshotTest, AFingerOnTheFieldShowsTheJoystickInTheWindowUntilItLifts) {
    // Each shape gets a new session and window but shares the display and its folder; the size in
    // the file names keeps the second run from overwriting the first one's pictures.
    for (const Shape shape : {Shape{540, 960}, Shape{1280, 720}}) {
        SCOPED_TRACE(fmt::format("{} x {}", shape.width, shape.height));
        Headless::PlayOptions options;
        options.contentRoot = ShippedContent;
        std::ostringstream out;
        Headless::PlaySession session(options, out, Headless::Player::Bot);
        session.Start();
        Engine::World& world = session.World();
        const std::string name = fmt::format("{}x{}", shape.width, shape.height);
        const std::filesystem::path during = folder / ("joystick-" + name + ".bmp");
        const std::filesystem::path after = folder / ("lifted-" + name + ".bmp");
        // Below the hero, where the fight's HUD leaves the field free; the finger then goes 40 % of the
        // screen's shorter side up, past the rim.
        const Engine::Vector2 landing{shape.width * 0.5f, shape.height * 0.25f};
        // The rim's distance from the landing point. The check on the knob means something only
        // while ReachShare is below the 0.4 that the finger travels: 216 points in the 540 x 960
        // window, 288 in the other.
        const float reach =
            Controls::TouchJoystick::ReachShare * static_cast<float>(std::min(shape.width, shape.height));
        bool free = false;
        int dungeonFrames = 0;
        std::optional<Engine::Vector2> knob;
        // Starts as the failing answer, as `free` does, so a step that is never reached cannot
        // pass.
        bool shownAfter = true;

        // SDL wants finger positions as shares of the window counted from the top, while the game
        // counts points from the bottom. In the 540 x 960 window the landing point (270, 240)
        // becomes (0.5, 0.75). The ids stay the same so that down, motion and up belong to one
        // finger.
        const auto finger = [&](Uint32 type, Engine::Vector2 screenPoint) {
            SDL_Event e{};
            e.type = type;
            e.tfinger.touchId = 1;
            e.tfinger.fingerId = 1;
            e.tfinger.x = screenPoint.x / static_cast<float>(shape.width);
            e.tfinger.y = 1 - screenPoint.y / static_cast<float>(shape.height);
            SDL_PushEvent(&e);
        };
        Desktop::DesktopOptions window;
        window.width = shape.width;
        window.height = shape.height;
        window.renderer = Desktop::RendererKind::Software;
        window.sound = Desktop::Sound::Off;
        window.fixedStep = 1.0f / 60;
        window.maxFrames = 60 * 120;
        window.afterFrame = [&](const Desktop::FrameContext& frame) {
            if (session.AfterFrame() != Headless::SessionState::Playing)
                return;
            if (world.ActiveScene().Name() != "Dungeon1")
                return;
            ++dungeonFrames;
            const auto& joystick = world.Service<Controls::TouchJoystick>();
            // An event pushed here is handled in a later frame, so the steps are spread out: down
            // at 180, motion at 181, knob read at 183 and pictured at 184, lift at 185, state read
            // at 187 and pictured at 188, quit at 189.
            if (dungeonFrames == 180) {
                // Asked before the finger goes down, while nothing of the joystick can be in the
                // way; null means that no UI element lies under the point.
                free = Engine::RaycastTop(world, landing) == nullptr;
                finger(SDL_FINGERDOWN, landing);
            } else if (dungeonFrames == 181) {
                finger(SDL_FINGERMOTION,
                       landing + Engine::Vector2{
                                     0, 0.4f * static_cast<float>(std::min(shape.width, shape.height))});
            } else if (dungeonFrames == 183) {
                if (joystick.Shown())
                    knob = joystick.Knob();
                frame.screenshots.push_back({frame.frame + 1, during});
            } else if (dungeonFrames == 185) {
                finger(SDL_FINGERUP, landing);
            } else if (dungeonFrames == 187) {
                shownAfter = joystick.Shown();
                frame.screenshots.push_back({frame.frame + 1, after});
            } else if (dungeonFrames == 189) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        };
        ASSERT_EQ(Desktop::RunDesktop(world, window), 0);
        ASSERT_EQ(dungeonFrames, 189) << "the bot did not reach the first dungeon:\n" << out.str();
        ASSERT_TRUE(free) << "the landing point lies on the field, not on a screen or button";
        ASSERT_TRUE(knob.has_value()) << "the joystick shows after the finger went down";
        // Only the height is compared, as the finger moved straight up.
        EXPECT_NEAR(knob->y - landing.y, reach, 1) << "the knob stops at the rim";
        EXPECT_FALSE(shownAfter);

        const Desktop::SurfacePtr shown = DesktopTests::LoadPicture(during);
        const Desktop::SurfacePtr lifted = DesktopTests::LoadPicture(after);
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(lifted, nullptr);
        const auto brightness = [](DesktopTests::Rgb c) {
            return c.r + c.g + c.b;
        };
        const int kx = static_cast<int>(knob->x);
        // Picture rows count from the top and the knob's height from the bottom: a knob at 300 in
        // a window 960 high is in row 660.
        const int ky = shape.height - static_cast<int>(knob->y);
        // The same pixel is read in both pictures, so the floor is its own reference. The sums run
        // from 0 to 765, and a margin of 150 is 50 a channel on average.
        EXPECT_GT(brightness(DesktopTests::PixelAt(*shown, kx, ky)),
                  brightness(DesktopTests::PixelAt(*lifted, kx, ky)) + 150)
            << "the knob shows pale over the floor, and is gone once the finger lifts";
    }
}

} // namespace

} // namespace WindowTests
