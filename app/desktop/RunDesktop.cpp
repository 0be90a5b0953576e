#include "app/desktop/RunDesktop.hpp"

#include "app/desktop/Capture.hpp"
#include "app/desktop/FramePainter.hpp"
#include "app/desktop/InputRouter.hpp"
#include "app/desktop/SdlHandles.hpp"
#include "app/desktop/WindowPlacement.hpp"
#include "app/desktop/WindowSound.hpp"
#include "app/frame/FrameClock.hpp"
#include "app/frame/FrameStats.hpp"
#include "app/frame/PreferredArt.hpp"
#include "app/frame/SceneFrameStats.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/QuitRequest.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Screen.hpp"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace Desktop {

namespace {

constexpr Uint32 Subsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;

/// SDL's video and controllers for the length of a run.
class SdlSession {
public:
    SdlSession() {
        ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!ok) {
            reason = SDL_GetError();
            return;
        }
        // Controllers are a bonus: a machine without their support still plays with keys and mouse.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            Engine::Log::Warning(std::string("desktop: game controllers are not available: ") +
                                 SDL_GetError());
    }
    ~SdlSession() {
        if (ok)
            SDL_QuitSubSystem(Subsystems);
    }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    bool ok = false;
    std::string reason;
};

bool EndsWithBmp(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".bmp";
}

std::optional<std::string> ProblemWith(const DesktopOptions& options) {
    if (options.width <= 0 || options.height <= 0)
        return "the window needs a width and a height above 0";
    if (!std::isfinite(options.maxDelta) || options.maxDelta <= 0)
        return "the longest frame step must be a finite number of seconds above 0";
    if (options.fixedStep && (!std::isfinite(*options.fixedStep) || *options.fixedStep <= 0))
        return "a fixed frame step must be a finite number of seconds above 0";
    if (options.maxFrames && *options.maxFrames < 1)
        return "the number of frames to run must be at least 1";
    for (const ScreenshotRequest& shot : options.screenshots) {
        if (shot.afterFrames < 1)
            return "a screenshot is taken after frame 1 at the earliest";
        if (!EndsWithBmp(shot.path))
            return "screenshots are BMP files, and their names end in .bmp: " + shot.path.string();
    }
    return std::nullopt;
}

double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

RendererPtr MakeRenderer(SDL_Window* window, const DesktopOptions& options) {
    if (options.renderer == RendererKind::Accelerated) {
        const Uint32 flags =
            SDL_RENDERER_ACCELERATED | (options.vsync == VSync::On ? SDL_RENDERER_PRESENTVSYNC : 0);
        if (RendererPtr renderer{SDL_CreateRenderer(window, -1, flags)})
            return renderer;
        Engine::Log::Warning(std::string("desktop: no accelerated renderer (") + SDL_GetError() +
                             "); drawing in software");
    }
    // Without this SDL would still put a GPU renderer behind the software one's window surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return RendererPtr{SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)};
}

PointerSpace SpaceOf(SDL_Window* window, SDL_Renderer* renderer) {
    int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer, &pixelWidth, &pixelHeight);
    return {{static_cast<float>(windowWidth), static_cast<float>(windowHeight)},
            {static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)}};
}

/// Tells the world when the app goes to the background and comes back, once per change.
class AppPause {
public:
    explicit AppPause(Engine::World& owner) : world(owner) {}
    void Set(bool value) {
        if (value == paused)
            return;
        paused = value;
        world.NotifyAppPause(value);
    }

private:
    Engine::World& world;
    bool paused = false;
};

/// Saves the screenshots of `frame` and forgets them.
void SaveDueScreenshots(std::vector<ScreenshotRequest>& screenshots, int64_t frame, SDL_Renderer* renderer) {
    for (const ScreenshotRequest& shot : screenshots) {
        if (shot.afterFrames != frame)
            continue;
        std::string error;
        SurfacePtr picture;
        if (!EndsWithBmp(shot.path))
            error = "screenshots are BMP files, and their names end in .bmp: " + shot.path.string();
        else
            picture = CaptureRenderer(renderer, error);
        if (picture && SaveBmp(picture.get(), shot.path, error))
            Engine::Log::Info("desktop: screenshot of frame " + std::to_string(frame) + " saved to " +
                              shot.path.string());
        else
            Engine::Log::Error("desktop: the screenshot of frame " + std::to_string(frame) +
                               " failed: " + error);
    }
    std::erase_if(screenshots, [&](const ScreenshotRequest& shot) { return shot.afterFrames <= frame; });
}

} // namespace

bool DisplayAvailable(std::string* reason) {
    auto refuse = [&](std::string why) {
        if (reason)
            *reason = std::move(why);
        return false;
    };
    // SDL also starts on consoles and in memory (kmsdrm, offscreen, dummy): a window there is one nobody
    // sees, so without a desktop session the game plays headless unless a driver is asked for by name.
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    auto set = [](const char* value) {
        return value && *value;
    };
    if (!set(display) && !set(wayland) && !set(driver))
        return refuse("neither DISPLAY nor WAYLAND_DISPLAY is set");
    // With one kind of session named, SDL is held to its driver: left to itself it tries the others too
    // (Wayland's complains on the terminal) and ends on "offscreen", which says nothing of the real cause.
    std::string session;
    if (!set(driver) && set(display) != set(wayland)) {
        session = set(display) ? "the X display \"" + std::string(display) + "\" (DISPLAY)"
                               : "the Wayland display \"" + std::string(wayland) + "\" (WAYLAND_DISPLAY)";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, set(display) ? "x11" : "wayland");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return refuse(session.empty() ? std::string(SDL_GetError()) : session + " cannot be opened");
    const std::string current = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!set(driver) && (current == "offscreen" || current == "dummy" || current == "evdev"))
        return refuse("SDL found only its " + current + " video driver");
    return true;
}

int RunDesktop(Engine::World& world, const DesktopOptions& options) {
    if (const auto problem = ProblemWith(options)) {
        Engine::Log::Error("desktop: " + *problem);
        return static_cast<int>(DesktopExit::Failed);
    }
    // Scaled label textures look smoother filtered.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SdlSession sdl;
    if (!sdl.ok) {
        Engine::Log::Warning("desktop: no display to open a window on (" + sdl.reason + ")");
        return static_cast<int>(DesktopExit::NoDisplay);
    }
    WindowPlacement windowed{static_cast<int>(SDL_WINDOWPOS_CENTERED),
                             static_cast<int>(SDL_WINDOWPOS_CENTERED), options.width, options.height, false};
    if (const auto kept = options.placement ? WindowPlacement::Read(*options.placement) : std::nullopt)
        windowed = kept->OnADisplay();
    WindowPtr window{SDL_CreateWindow(options.title.c_str(), windowed.x, windowed.y, windowed.width,
                                      windowed.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI)};
    if (!window) {
        Engine::Log::Warning(std::string("desktop: no window can be opened (") + SDL_GetError() + ")");
        return static_cast<int>(DesktopExit::NoDisplay);
    }
    if (windowed.fullscreen)
        SetFullscreen(window.get(), true);
    RendererPtr renderer = MakeRenderer(window.get(), options);
    if (!renderer) {
        Engine::Log::Error(std::string("desktop: nothing can draw into the window: ") + SDL_GetError());
        return static_cast<int>(DesktopExit::Failed);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer.get(), &info);
    Engine::Log::Info(std::string("desktop: window open, drawn by SDL's ") + (info.name ? info.name : "?") +
                      " renderer");

    FramePainter painter(renderer.get(), options.paint);
    InputRouter router(world);
    Frame::FrameClock clock(options.maxDelta);
    Frame::FrameStats stats;
    Frame::SceneFrameStats sceneStats;
    AppPause appPause(world);
    Engine::Screen& screen = world.Service<Engine::Screen>();
    // The window is the one front-end that can end the program from inside the game.
    Engine::QuitRequest& quit = world.Service<Engine::QuitRequest>();
    quit.SetAvailable(true);
    screen.SetCanFullscreen(true);
    std::vector<ScreenshotRequest> screenshots = options.screenshots;
    std::optional<WindowSound> sound;
    if (options.sound == Sound::On)
        sound.emplace(world, options.fixedStep ? AudioPacing::Frames : AudioPacing::RealTime,
                      options.preferences);

    for (int64_t frame = 1;; ++frame) {
        const double start = Seconds();
        const float measured = clock.Next(start);
        const float delta = options.fixedStep.value_or(measured);
        const PointerSpace space = SpaceOf(window.get(), renderer.get());
        bool closed = false;
        for (SDL_Event event; SDL_PollEvent(&event);) {
            if (event.type == SDL_KEYDOWN && IsFullscreenKey(event.key)) {
                // Alt+Enter is not also an Enter for the focused button.
                SetFullscreen(window.get(), !IsFullscreen(window.get()));
                continue;
            }
            if (event.type == SDL_QUIT)
                closed = true;
            else if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F3 &&
                     !event.key.repeat)
                painter.ToggleDebugShapes();
            else if (event.type == SDL_APP_WILLENTERBACKGROUND)
                appPause.Set(true);
            else if (event.type == SDL_APP_DIDENTERFOREGROUND)
                appPause.Set(false);
            else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                appPause.Set(true);
            else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_RESTORED)
                appPause.Set(false);
            router.Handle(event, space);
        }
        // The size and place to come back to are the window's last ones before it filled the screen.
        windowed = WindowPlacement::Of(window.get(), windowed);
        if (closed)
            break;
        router.UpdateAxes();
        const PointerSpace now = SpaceOf(window.get(), renderer.get());
        // A minimised window may report no size; the screen keeps its last one then.
        if (now.pixelSize.x > 0 && now.pixelSize.y > 0)
            screen.SetSize(now.pixelSize);
        screen.SetFullscreen(IsFullscreen(window.get()));
        try {
            world.Tick(delta);
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("desktop: the game's frame failed: ") + e.what());
            return static_cast<int>(DesktopExit::Failed);
        }
        if (quit.Requested())
            break;
        if (sound)
            sound->Step(delta);
        // The settings' full screen; the window's size is seen from the next frame.
        if (const auto full = screen.TakeFullscreenRequest())
            SetFullscreen(window.get(), *full);
        // A scene loaded at the end of the step, or a resize, is laid out before it is drawn.
        Engine::Canvas::LayOutAll(world);
        if (options.art)
            options.art->Follow(painter.Options());
        painter.Paint(world);
        SaveDueScreenshots(screenshots, frame, renderer.get());
        // Work ends before presenting, which waits for the display's refresh.
        const double work = Seconds() - start;
        SDL_RenderPresent(renderer.get());
        // The first frame measures no interval and carries the start-up work.
        if (frame > 1) {
            stats.Add(clock.LastInterval(), work);
            sceneStats.Add(world.ActiveScene().Name(), clock.LastInterval(), work);
        }
        if (options.afterFrame)
            options.afterFrame(FrameContext{world, frame, window.get(), screenshots});
        if (options.maxFrames && frame >= *options.maxFrames)
            break;
    }
    if (options.placement)
        WindowPlacement::Of(window.get(), windowed).Write(*options.placement);
    Engine::Log::Info("desktop: " + stats.Summary());
    for (const std::string& line : sceneStats.Lines())
        Engine::Log::Info("desktop: in " + line);
    return static_cast<int>(DesktopExit::Closed);
}

} // namespace Desktop
