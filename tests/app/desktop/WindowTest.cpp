#include "DesktopFixture.hpp"
#include "app/controls/MoveAxes.hpp"
#include "app/desktop/RunDesktop.hpp"
#include "app/desktop/WindowPlacement.hpp"
#include "engine/core/Log.hpp"
#include "engine/system/PreferencesStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Screen.hpp"
#include "tests/app/desktop/support/LeakChecks.hpp"
#include "tests/app/desktop/support/WindowDisplay.hpp"

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace DesktopTests;

namespace {

bool Contains(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

SDL_Event Pushed(Uint32 type, Uint32 window) {
    SDL_Event e{};
    e.type = type;
    switch (type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        e.button.windowID = window;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = 200; // the button "Play"
        e.button.y = 210;
        break;
    default:
        break;
    }
    return e;
}

SDL_Event PushedKey(Uint32 type, SDL_Scancode code, Uint32 window) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = window;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    return e;
}

class WindowTest : public BoardFixture, public ::testing::WithParamInterface<Desktop::RendererKind> {
protected:
    void SetUp() override {
        std::string why;
        screen = WindowDisplay::Open(1024, 768, why);
        if (!screen)
            GTEST_SKIP() << "The window test needs a private X server, and here " << why;
        folder = screen->Folder();
    }

    std::unique_ptr<WindowDisplay> screen;
    std::filesystem::path folder;
};

TEST_P(WindowTest, TheWindowPlaysTheSceneTakesInputFollowsResizesAndSavesScreenshots) {
    EXPECT_TRUE(Desktop::DisplayAvailable());
    int clicks = 0, pauses = 0;
    const Engine::Connection heardOnClick =
        Object("Play").GetComponent<Engine::Button>()->OnClick().AddListener([&] { ++clicks; });
    auto& axes = world.Service<Controls::MoveAxes>();
    const Engine::Connection heard = axes.PauseRequested += [&] {
        ++pauses;
    };

    // The window closes itself once the resized picture is saved; the frame limit only bounds the wait
    // for the X server to carry out the resize.
    constexpr int64_t FrameLimit = 3000, ResizeAt = 20;
    Desktop::DesktopOptions options;
    options.width = 400;
    options.height = 300;
    options.renderer = GetParam();
    options.vsync = Desktop::VSync::Off;
    options.maxFrames = FrameLimit;
    options.paint = Defaults();
    options.screenshots = {{5, folder / "first.bmp"}};
    float forwardWhileHeld = 0;
    std::optional<int64_t> resizedAt;
    int64_t lastFrame = 0;
    options.afterFrame = [&](const Desktop::FrameContext& frame) {
        lastFrame = frame.frame;
        const Uint32 id = SDL_GetWindowID(frame.window);
        if (frame.frame == 10) {
            SDL_Event events[] = {Pushed(SDL_MOUSEBUTTONDOWN, id), Pushed(SDL_MOUSEBUTTONUP, id),
                                  PushedKey(SDL_KEYDOWN, SDL_SCANCODE_W, id),
                                  PushedKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, id),
                                  PushedKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE, id)};
            for (SDL_Event& e : events)
                SDL_PushEvent(&e);
        }
        if (frame.frame == 11) {
            forwardWhileHeld = axes.Z();
            SDL_Event up = PushedKey(SDL_KEYUP, SDL_SCANCODE_W, id);
            SDL_PushEvent(&up);
        }
        if (frame.frame == ResizeAt)
            SDL_SetWindowSize(frame.window, 600, 450);
        if (frame.frame > ResizeAt && !resizedAt &&
            frame.world.Service<Engine::Screen>().Size() == Engine::Vector2{600, 450}) {
            resizedAt = frame.frame;
            frame.screenshots.push_back({frame.frame + 1, folder / "resized.bmp"});
        }
        if (resizedAt && frame.frame == *resizedAt + 2) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };

    Engine::CaptureLog log;
    int exit = -1;
    if (GetParam() == Desktop::RendererKind::Accelerated) {
        const UncheckedAllocations glDriver;
        exit = Desktop::RunDesktop(world, options);
    } else {
        exit = Desktop::RunDesktop(world, options);
    }
    ASSERT_EQ(exit, static_cast<int>(Desktop::DesktopExit::Closed))
        << testing::PrintToString(log.Messages(Engine::LogLevel::Warning));

    EXPECT_EQ(clicks, 1) << "the mouse reached the button";
    EXPECT_EQ(forwardWhileHeld, 1) << "W moved forward while held";
    EXPECT_EQ(axes.Direction(), Engine::Vector3{}) << "and stopped when let go";
    EXPECT_EQ(pauses, 1);
    ASSERT_TRUE(resizedAt) << "the screen took the window's new size";
    EXPECT_EQ(lastFrame, *resizedAt + 2) << "closing the window ended the run";
    EXPECT_EQ(world.Time().frameCount, lastFrame + 1) << "the board's first frame and the window's";
    EXPECT_GT(world.Time().time, 0);

    const auto info = log.Messages(Engine::LogLevel::Info);
    EXPECT_TRUE(Contains(info, "desktop: screenshot of frame 5 saved to"));
    if (GetParam() == Desktop::RendererKind::Software) {
        EXPECT_TRUE(Contains(info, "drawn by SDL's software renderer"));
    }
    EXPECT_TRUE(Contains(info, "desktop: " + std::to_string(lastFrame - 1) + " frames; frame time median"))
        << "the run ends with its frame times";
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty());

    const Desktop::SurfacePtr first = LoadPicture(folder / "first.bmp");
    ASSERT_TRUE(first);
    ASSERT_EQ(first->w, 400);
    ASSERT_EQ(first->h, 300);
    EXPECT_TRUE(Near(PixelAt(*first, 50, 52), Red)) << PixelAt(*first, 50, 52);
    EXPECT_TRUE(Near(PixelAt(*first, 360, 30), Green)) << PixelAt(*first, 360, 30);
    EXPECT_GT(CountDifferent(*first, 0, 0, 400, 300, PixelAt(*first, 0, 0)), 400 * 300 / 10)
        << "the picture is not uniform";

    const Desktop::SurfacePtr resized = LoadPicture(folder / "resized.bmp");
    ASSERT_TRUE(resized);
    ASSERT_EQ(resized->w, 600);
    ASSERT_EQ(resized->h, 450);
    EXPECT_TRUE(Near(PixelAt(*resized, 75, 78), Red)) << "the world scales with the window";
    EXPECT_TRUE(Near(PixelAt(*resized, 540, 45), Green)) << "and so does the UI";
}

TEST_P(WindowTest, TheWindowsSizeAndFullscreenAreKeptForTheNextRun) {
    Engine::PreferencesStore kept(folder / "placement.txt");
    Desktop::DesktopOptions options;
    options.width = 400;
    options.height = 300;
    options.renderer = GetParam();
    options.vsync = Desktop::VSync::Off;
    options.maxFrames = 3000; // bounds the wait for the X server to carry out the resize
    options.paint = Defaults();
    options.placement = &kept;
    auto run = [&] {
        if (GetParam() == Desktop::RendererKind::Accelerated) {
            const UncheckedAllocations glDriver;
            return Desktop::RunDesktop(world, options);
        }
        return Desktop::RunDesktop(world, options);
    };
    auto quit = [] {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    };
    bool resized = false;
    options.afterFrame = [&](const Desktop::FrameContext& frame) {
        if (frame.frame == 5)
            SDL_SetWindowSize(frame.window, 600, 450);
        int w = 0, h = 0;
        SDL_GetWindowSize(frame.window, &w, &h);
        if (frame.frame > 5 && !resized && w == 600 && h == 450) {
            resized = true;
            quit();
        }
    };
    ASSERT_EQ(run(), static_cast<int>(Desktop::DesktopExit::Closed));
    ASSERT_TRUE(resized);
    std::optional<Desktop::WindowPlacement> placement = Desktop::WindowPlacement::Read(kept);
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->width, 600);
    EXPECT_EQ(placement->height, 450);
    EXPECT_FALSE(placement->fullscreen);

    int openedWidth = 0, openedHeight = 0;
    bool full = false;
    options.afterFrame = [&](const Desktop::FrameContext& frame) {
        if (frame.frame == 1) {
            SDL_GetWindowSize(frame.window, &openedWidth, &openedHeight);
            SDL_Event f11 = PushedKey(SDL_KEYDOWN, SDL_SCANCODE_F11, SDL_GetWindowID(frame.window));
            SDL_PushEvent(&f11);
        }
        if (frame.frame == 3) {
            full = (SDL_GetWindowFlags(frame.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            quit();
        }
    };
    ASSERT_EQ(run(), static_cast<int>(Desktop::DesktopExit::Closed));
    EXPECT_EQ(openedWidth, 600) << "the window opens as it was left, not at the size asked for";
    EXPECT_EQ(openedHeight, 450);
    EXPECT_TRUE(full) << "F11 filled the screen";
    placement = Desktop::WindowPlacement::Read(kept);
    ASSERT_TRUE(placement);
    EXPECT_TRUE(placement->fullscreen);
    EXPECT_EQ(placement->width, 600) << "the size to come back to from the full screen";
}

TEST_P(WindowTest, TheGamesFullScreenRequestsAreCarriedOutAndTheWindowsStateIsReportedBack) {
    Desktop::DesktopOptions options;
    options.width = 400;
    options.height = 300;
    options.renderer = GetParam();
    options.vsync = Desktop::VSync::Off;
    options.maxFrames = 20;
    options.paint = Defaults();
    Engine::Screen& display = world.Service<Engine::Screen>();
    std::vector<std::string> seen;
    auto note = [&](const Desktop::FrameContext& frame, const char* when) {
        const bool window = (SDL_GetWindowFlags(frame.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        seen.push_back(std::string(when) + (window ? " full" : " windowed") +
                       (display.Fullscreen() ? " reported full" : " reported windowed"));
    };
    options.afterFrame = [&](const Desktop::FrameContext& frame) {
        if (frame.frame == 1) {
            EXPECT_TRUE(display.CanFullscreen()) << "a desktop window offers full screen";
            note(frame, "first");
            display.RequestFullscreen(true);
        } else if (frame.frame == 4) {
            note(frame, "asked for");
            display.RequestFullscreen(false);
        } else if (frame.frame == 7) {
            note(frame, "left");
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    if (GetParam() == Desktop::RendererKind::Accelerated) {
        const UncheckedAllocations glDriver;
        ASSERT_EQ(Desktop::RunDesktop(world, options), static_cast<int>(Desktop::DesktopExit::Closed));
    } else {
        ASSERT_EQ(Desktop::RunDesktop(world, options), static_cast<int>(Desktop::DesktopExit::Closed));
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"first windowed reported windowed", "asked for full reported full",
                                        "left windowed reported windowed"}));
}

INSTANTIATE_TEST_SUITE_P(Renderers, WindowTest,
                         ::testing::Values(Desktop::RendererKind::Accelerated,
                                           Desktop::RendererKind::Software),
                         [](const ::testing::TestParamInfo<Desktop::RendererKind>& param) {
                             return param.param == Desktop::RendererKind::Software ? "Software"
                                                                                   : "Accelerated";
                         });

TEST(DesktopStartTest, WithoutADisplayTheRunSaysSoAndStepsNothing) {
    ScopedEnv display("DISPLAY", std::nullopt);
    ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    std::string reason;
    EXPECT_FALSE(Desktop::DisplayAvailable(&reason));
    EXPECT_FALSE(reason.empty());

    Engine::World world;
    Engine::CaptureLog log;
    EXPECT_EQ(Desktop::RunDesktop(world, {}), static_cast<int>(Desktop::DesktopExit::NoDisplay));
    EXPECT_EQ(world.Time().frameCount, 0);
    ASSERT_EQ(log.Lines().size(), 1u) << "one line";
    EXPECT_NE(log.Lines()[0].message.find("desktop: no display"), std::string::npos)
        << log.Lines()[0].message;
}

TEST(DesktopStartTest, UnusableOptionsAreRefusedBeforeAnyWindowOpens) {
    struct Case {
        const char* what;
        void (*spoil)(Desktop::DesktopOptions&);
        const char* message;
    };
    const Case cases[] = {
        {"no width", [](Desktop::DesktopOptions& o) { o.width = 0; }, "width"},
        {"no longest step", [](Desktop::DesktopOptions& o) { o.maxDelta = 0; }, "longest frame step"},
        {"a step that is not a number", [](Desktop::DesktopOptions& o) { o.maxDelta = NAN; },
         "longest frame step"},
        {"no frames", [](Desktop::DesktopOptions& o) { o.maxFrames = 0; }, "frames"},
        {"a screenshot before the first frame",
         [](Desktop::DesktopOptions& o) {
             o.screenshots = {{0, "a.bmp"}};
         },
         "after frame 1"},
        {"a screenshot in another format",
         [](Desktop::DesktopOptions& o) {
             o.screenshots = {{1, "shot.png"}};
         },
         "shot.png"},
    };
    for (const Case& c : cases) {
        Desktop::DesktopOptions options;
        c.spoil(options);
        Engine::World world;
        Engine::CaptureLog log;
        EXPECT_EQ(Desktop::RunDesktop(world, options), static_cast<int>(Desktop::DesktopExit::Failed))
            << c.what;
        ASSERT_EQ(log.Messages(Engine::LogLevel::Error).size(), 1u) << c.what;
        EXPECT_NE(log.Messages(Engine::LogLevel::Error)[0].find(c.message), std::string::npos)
            << c.what << ": " << log.Messages(Engine::LogLevel::Error)[0];
        EXPECT_EQ(world.Time().frameCount, 0) << c.what;
    }
}

} // namespace
