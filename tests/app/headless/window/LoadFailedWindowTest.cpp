/*
 * Asks for a scene that does not exist, waits for the failure message over the menu, and dismisses
 * it with a mouse click sent through SDL's event queue. The afterFrame callback goes through these
 * steps in order, with shownFrames and clickedAt as its state, and has one picture taken before
 * the click and one after it. The pictures' mean brightness is compared once the window loop has
 * returned. The fixture opens the X display at the size of the window under test.
 */
#include "action/managers/LoadingSceneManager.hpp"
#include "app/desktop/RunDesktop.hpp"
#include "app/headless/GameQueries.hpp"
#include "app/headless/PlaySession.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Screen.hpp"
#include "game/data/PlayerProfile.hpp"
#include "tests/app/desktop/support/Pictures.hpp"
#include "tests/app/headless/window/ShippedWindowTest.hpp"

#include <SDL.h>
#include <optional>

namespace WindowTests {

namespace {

// Compared with object names as a whole; if the panel were renamed, the test would fail as though
// the message had never shown.
constexpr const char* Panel = "LoadFailedPanel";

/// The average brightness of the picture, 0 to 255.
double Brightness(const SDL_Surface& picture) {
    double sum = 0;
    for (int y = 0; y < picture.h; ++y)
        for (int x = 0; x < picture.w; ++x) {
            const DesktopTests::Rgb p = DesktopTests::PixelAt(picture, x, y);
            sum += (p.r + p.g + p.b) / 3.0;
        }
    return sum / (picture.w * picture.h);
}

// Returns null when no active object has the name, so a panel that exists but is hidden counts as
// not shown. The visitor returns false at the first match to end the search.
Engine::GameObject* FindShown(Engine::World& world, const char* name) {
    Engine::GameObject* found = nullptr;
    world.ForEachObject(Engine::Include::ActiveOnly, [&](Engine::GameObject& object) {
        if (object.name == name)
            found = &object;
        return found == nullptr;
    });
    return found;
}

// `at` is in window pixels from the upper left, and fractions are cut off. Every type but
// SDL_MOUSEBUTTONDOWN is marked as released.
SDL_Event Mouse(Uint32 type, Uint32 window, Engine::Vector2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = window;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
    return e;
}

/// Someone at a window of one shape drops a card for a dungeon that cannot be loaded: back on the menu the
/// message dims it, and a click on its Ok, where the window shows it, takes it away.
using LoadFailedWindowTest = ShippedWindowTest<WindowShape>;

TEST_P(LoadFailedWindowTest, TheMessageShowsOverTheMenuAndAClickOnItsOkTakesItAway) {
    Headless::PlayOptions options;
    options.contentRoot = ShippedContent;
    std::ostringstream out;
    Headless::PlaySession session(options, out, Headless::Player::Person);
    session.Start();
    Engine::World& world = session.World();
    const std::string tag = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    const std::filesystem::path withMessage = screen->Folder() / ("message-" + tag + ".bmp");
    const std::filesystem::path dismissed = screen->Folder() / ("dismissed-" + tag + ".bmp");

    Desktop::DesktopOptions window;
    window.width = GetParam().width;
    window.height = GetParam().height;
    window.renderer = Desktop::RendererKind::Software;
    window.fixedStep = 1.0f / 60;
    window.maxFrames = 60 * 30;
    int shownFrames = 0;
    // Holds both whether the click was sent and when; once set, it shuts off the first picture and
    // any second click.
    std::optional<int64_t> clickedAt;
    bool hidden = false;
    window.afterFrame = [&](const Desktop::FrameContext& frame) {
        session.AfterFrame();
        if (frame.frame == 10) {
            // Past the tutorial, as a player who meets a broken dungeon is.
            Headless::FindProfile(world)->tutorial = 3;
            TopDown::LoadingSceneManager::LoadScene(world, "NoSuchDungeon");
        }
        // Looked up again in each frame, since a pointer kept across a scene change could outlive
        // its object.
        Engine::GameObject* panel = FindShown(world, Panel);
        const bool shown = panel != nullptr;
        // The count rises only while the message shows and nothing was clicked, so the picture
        // comes half a second of game time after it appears, however long the load took to fail.
        if (shown && !clickedAt && ++shownFrames == 30)
            frame.screenshots.push_back({frame.frame + 1, withMessage});
        // Once the picture is taken: input pushed now acts in the next frame.
        if (shown && !clickedAt && shownFrames == 32) {
            const Engine::Vector2 centre =
                panel->FindChild("Ok")->GetComponent<Engine::RectTransform>()->ScreenRect().Center();
            // The screen counts from the lower left, the window from the upper left.
            const Engine::Vector2 middle{centre.x, world.Service<Engine::Screen>().Size().y - centre.y};
            const Uint32 id = SDL_GetWindowID(frame.window);
            SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, id, middle),
                      up = Mouse(SDL_MOUSEBUTTONUP, id, middle);
            SDL_PushEvent(&down);
            SDL_PushEvent(&up);
            clickedAt = frame.frame;
        }
        // Ten frames leave the panel time to go. Its state is read here, the picture is of the
        // next frame, and the quit follows one frame after that.
        if (clickedAt && frame.frame == *clickedAt + 10) {
            hidden = !shown;
            frame.screenshots.push_back({frame.frame + 1, dismissed});
        }
        if (clickedAt && frame.frame == *clickedAt + 12) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    ASSERT_EQ(Desktop::RunDesktop(world, window), 0);
    ASSERT_TRUE(clickedAt.has_value()) << "the message never showed:\n" << out.str();
    EXPECT_EQ(world.ActiveScene().Name(), "Main");
    EXPECT_TRUE(hidden) << "the click on Ok took the message away";
    const Desktop::SurfacePtr before = DesktopTests::LoadPicture(withMessage);
    const Desktop::SurfacePtr after = DesktopTests::LoadPicture(dismissed);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    // A ratio, so that the menu's own brightness does not matter: a menu averaging 100 must fall
    // below 60 under the message.
    EXPECT_LT(Brightness(*before), Brightness(*after) * 0.6) << "the message dims the menu";
}

// ShapeName builds the test names from the sizes alone, so a shape may be listed only once.
INSTANTIATE_TEST_SUITE_P(Shapes, LoadFailedWindowTest,
                         ::testing::Values(WindowShape{540, 960}, WindowShape{1280, 720}), ShapeName);

} // namespace

} // namespace WindowTests
