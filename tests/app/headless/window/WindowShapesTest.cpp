#include "app/desktop/RunDesktop.hpp"
#include "app/headless/PlaySession.hpp"
#include "tests/app/headless/window/ShippedWindowTest.hpp"

#include <SDL.h>

namespace WindowTests {

namespace {

/// The shipped game in a window of one shape on a private X server, played by the bot through the
/// pointer: it presses a button only where the window shows it, so a button laid out off the window
/// leaves it stuck.
using WindowShapesTest = ShippedWindowTest<WindowShape>;

TEST_P(WindowShapesTest, TheBotPlaysARoundTripPressingOnlyWhatTheWindowShows) {
    Headless::PlayOptions options;
    options.contentRoot = ShippedContent;
    std::ostringstream out;
    Headless::PlaySession session(options, out, Headless::Player::Bot);
    session.Start();
    Headless::SessionState state = Headless::SessionState::Playing;

    Desktop::DesktopOptions window;
    window.width = GetParam().width;
    window.height = GetParam().height;
    window.renderer = Desktop::RendererKind::Software;
    window.fixedStep = 1.0f / 60;
    window.maxFrames = 60 * 240; // a first round trip takes about 80 s of game time
    window.afterFrame = [&](const Desktop::FrameContext&) {
        if (state != Headless::SessionState::Playing)
            return;
        state = session.AfterFrame();
        if (state != Headless::SessionState::Playing) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    ASSERT_EQ(Desktop::RunDesktop(session.World(), window), 0);
    EXPECT_EQ(state, Headless::SessionState::Finished) << session.StuckLine() << "\n" << out.str();
    EXPECT_EQ(session.Victories(), 1) << out.str();
    EXPECT_EQ(session.World().ActiveScene().Name(), "Main") << "the round trip ends back in the menu";
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapesTest,
                         ::testing::Values(WindowShape{540, 960}, WindowShape{1280, 720}), ShapeName);

} // namespace

} // namespace WindowTests
