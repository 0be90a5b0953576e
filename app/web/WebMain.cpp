// The game in a browser tab: the page's canvas shows the frame description of the game as it starts on
// the desktop, the pointer taps and drags, the browser's animation frames drive the frame loop, and the
// data folder lives in the browser's persistent storage. "?bot" in the address lets the bot play.
#include "app/frame/DescribeFrame.hpp"
#include "app/frame/FrameClock.hpp"
#include "app/headless/PlaySession.hpp"
#include "app/web/BrowserStorage.hpp"
#include "app/web/CanvasPainter.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Screen.hpp"
#include "engine/ui/UiInput.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>

namespace {

constexpr const char* DataFolder = "/data";

/// One game in the page, from the storage's opening to the tab's end.
struct WebGame {
    explicit WebGame(Headless::Player player) : session(Headless::PlayOptions{}, std::cout, player) {}

    Headless::PlaySession session;
    Frame::FrameClock clock{Frame::FrameClock::DefaultMaxStep};
    Frame::PaintOptions paint;
    Headless::SessionState state = Headless::SessionState::Playing;
    bool paused = false;
};

Web::BrowserStorage storage{DataFolder};
std::unique_ptr<WebGame> game;

EM_JS(bool, PageAsksForTheBot, (), { return new URLSearchParams(location.search).has('bot'); });

EM_JS(void, CanvasPixelSize, (float* width, float* height), {
    const canvas = Module.canvas;
    const ratio = window.devicePixelRatio || 1;
    HEAPF32[width >> 2] = Math.max(1, Math.round(canvas.clientWidth * ratio));
    HEAPF32[height >> 2] = Math.max(1, Math.round(canvas.clientHeight * ratio));
});

EM_BOOL Frame(double milliseconds, void*) {
    if (!game)
        return EM_TRUE;
    Engine::World& world = game->session.World();
    float width = 0, height = 0;
    CanvasPixelSize(&width, &height);
    const float delta = game->clock.Next(milliseconds / 1000);
    if (!game->paused) {
        world.Service<Engine::Screen>().SetSize({width, height});
        try {
            world.Tick(delta);
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("web: the game's frame failed: ") + e.what());
        }
        if (game->state == Headless::SessionState::Playing)
            game->state = game->session.AfterFrame();
    }
    Web::PaintOnCanvas(Frame::DescribeFrame(world, {width, height}, game->paint));
    storage.WriteThroughChanges();
    return EM_TRUE;
}

void Start() {
    try {
        game = std::make_unique<WebGame>(PageAsksForTheBot() ? Headless::Player::Bot : Headless::Player::Person);
        game->session.Start();
    } catch (const std::exception& e) {
        std::cerr << "elements: the game cannot start: " << e.what() << '\n';
        game.reset();
        return;
    }
    emscripten_request_animation_frame_loop(Frame, nullptr);
}

} // namespace

/// The tab was hidden (true) or shown again: the game's app pause, once per change.
extern "C" EMSCRIPTEN_KEEPALIVE void WebSetPaused(int paused) {
    if (!game || game->paused == (paused != 0))
        return;
    game->paused = paused != 0;
    game->session.World().NotifyAppPause(game->paused);
}

/// A pointer went down (0), moved (1) or up (2) at canvas pixels from the upper-left corner.
extern "C" EMSCRIPTEN_KEEPALIVE void WebPointer(int kind, float x, float y) {
    if (!game)
        return;
    Engine::World& world = game->session.World();
    const Engine::Vector2 point{x, world.Service<Engine::Screen>().Size().y - y};
    auto& input = world.Service<Engine::UiInput>();
    if (kind == 0)
        input.PointerDown(point);
    else if (kind == 1)
        input.PointerMove(point);
    else
        input.PointerUp(point);
}

int main() {
    ::setenv("ELEMENTS_CONTENT_DIR", "/content", 1);
    ::setenv("ELEMENTS_DATA_DIR", DataFolder, 1);
    storage.Open(Start);
    emscripten_exit_with_live_runtime();
}
