// The game in a browser tab: the page's canvas shows the frame description of the game as it starts on
// the desktop, the pointer taps, drags and steers, the keys move and work the menus as the window's do,
// the browser's animation frames
// drive the frame loop, and the data folder lives in the browser's persistent storage. "?bot" in the
// address lets the bot play ("&runs=N" round trips, 1 unless given).
#include "action/managers/GUIScreen.hpp"
#include "app/controls/MenuKeys.hpp"
#include "app/controls/MoveAxes.hpp"
#include "app/controls/PlayControls.hpp"
#include "app/controls/TouchJoystick.hpp"
#include "app/frame/DescribeFrame.hpp"
#include "app/frame/FrameClock.hpp"
#include "app/frame/FrameStats.hpp"
#include "app/frame/PreferredArt.hpp"
#include "app/frame/SceneFrameStats.hpp"
#include "app/headless/CardDrop.hpp"
#include "app/headless/GameQueries.hpp"
#include "app/headless/PlaySession.hpp"
#include "app/headless/TutorialControl.hpp"
#include "app/headless/UiTargets.hpp"
#include "app/web/BrowserStorage.hpp"
#include "app/web/CanvasPainter.hpp"
#include "app/web/PageSound.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/media/PlayedSounds.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/InputStyle.hpp"
#include "engine/ui/Screen.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/TouchText.hpp"
#include "engine/ui/UiFocus.hpp"
#include "engine/ui/UiInput.hpp"
#include "game/menu/UIMainMenu.hpp"
#include "game/utils/reflection/Preferences.hpp"

#include <algorithm>
#include <cstdlib>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <exception>
#include <fmt/format.h>
#include <iostream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* DataFolder = "/data";

/// The held keys that steer.
enum Steer { Up, Down, Left, Right, SteerCount };

/// What a key of the page is, by its place on the keyboard (`KeyboardEvent.code`): a key that steers
/// while held, one that works the menus, or both (the arrows).
struct PageKey {
    std::optional<Steer> steer;
    std::optional<Controls::MenuKey> menu;
};

PageKey PageKeyOf(std::string_view code) {
    using Controls::MenuKey;
    if (code == "KeyW")
        return {Up, {}};
    if (code == "KeyS")
        return {Down, {}};
    if (code == "KeyA")
        return {Left, {}};
    if (code == "KeyD")
        return {Right, {}};
    if (code == "ArrowUp")
        return {Up, MenuKey::Up};
    if (code == "ArrowDown")
        return {Down, MenuKey::Down};
    if (code == "ArrowLeft")
        return {Left, MenuKey::Left};
    if (code == "ArrowRight")
        return {Right, MenuKey::Right};
    if (code == "Tab")
        return {{}, MenuKey::Tab};
    if (code == "Enter" || code == "NumpadEnter")
        return {{}, MenuKey::Enter};
    if (code == "Space")
        return {{}, MenuKey::Space};
    if (code == "KeyF")
        return {{}, MenuKey::F};
    if (code == "Escape")
        return {{}, MenuKey::Escape};
    if (code == "BrowserBack")
        return {{}, MenuKey::Back};
    return {};
}

/// One game in the page, from the storage's opening to the tab's end.
struct WebGame {
    WebGame(const Headless::PlayOptions& options, Headless::Player player)
        : session(options, std::cout, player) {}

    Headless::PlaySession session;
    std::optional<Controls::PlayControls> controls;
    std::optional<Web::PageSound> sound;
    Frame::FrameClock clock{Frame::FrameClock::DefaultMaxStep};
    Frame::PaintOptions paint;
    std::optional<Frame::PreferredArt> art;
    Frame::FrameStats stats;
    Frame::SceneFrameStats sceneStats;
    bool held[SteerCount] = {};
    Headless::SessionState state = Headless::SessionState::Playing;
    bool paused = false;
    long long frames = 0;
};

Web::BrowserStorage storage{DataFolder};
std::unique_ptr<WebGame> game;

EM_JS(int, PageAsksForTheBot, (), { return new URLSearchParams(location.search).has('bot') ? 1 : 0; });
EM_JS(int, PageRoundTrips, (),
      { return parseInt(new URLSearchParams(location.search).get('runs'), 10) || 1; });

EM_JS(float, DevicePixelRatio, (), { return window.devicePixelRatio || 1; });

// A phone or tablet: its main pointer is a finger.
EM_JS(int, TouchFirst, (), { return window.matchMedia('(pointer: coarse)').matches ? 1 : 0; });

EM_JS(void, CanvasPixelSize, (float* width, float* height), {
    const canvas = Module.canvas;
    const ratio = window.devicePixelRatio || 1;
    HEAPF32[width >> 2] = Math.max(1, Math.round(canvas.clientWidth * ratio));
    HEAPF32[height >> 2] = Math.max(1, Math.round(canvas.clientHeight * ratio));
});

// What the page (and its test) can read of the game: the scene, the round trips and how they ended.
EM_JS(void, ReportProgress, (const char* scene, int trips, int victories, int defeats, int state), {
    Module.progress = {
        scene : UTF8ToString(scene),
        trips : trips,
        victories : victories,
        defeats : defeats,
        state : [ 'playing', 'finished', 'stuck' ][state]
    };
});

// What the page's test needs to play as a person would, as JSON (see `WebFindTargets`).
EM_JS(void, ReportTargets, (const char* json), { Module.targets = JSON.parse(UTF8ToString(json)); });

void SteerByKeys(WebGame& web) {
    const auto key = [&](Steer k) {
        return web.held[k] ? 1.0f : 0.0f;
    };
    web.session.World().Service<Controls::MoveAxes>().Set(key(Right) - key(Left), key(Up) - key(Down));
}

EM_BOOL Frame(double, void*) {
    if (!game)
        return EM_TRUE;
    WebGame& web = *game;
    Engine::World& world = web.session.World();
    const double start = emscripten_get_now() / 1000;
    const float delta = web.clock.Next(start);
    float width = 0, height = 0;
    CanvasPixelSize(&width, &height);
    if (!web.paused) {
        world.Service<Engine::Screen>().SetSize({width, height});
        SteerByKeys(web);
        try {
            world.Tick(delta);
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("web: the game's frame failed: ") + e.what());
        }
        web.sound->Step(delta);
        if (web.state == Headless::SessionState::Playing)
            web.state = web.session.AfterFrame();
        ReportProgress(world.ActiveScene().Name().c_str(), web.session.TripsDone(), web.session.Victories(),
                       web.session.Defeats(), static_cast<int>(web.state));
    }
    // A scene loaded at the end of the step, or a resize, is laid out before it is drawn.
    Engine::Canvas::LayOutAll(world);
    web.art->Follow(web.paint);
    Web::PaintOnCanvas(Frame::DescribeFrame(world, {width, height}, web.paint));
    storage.WriteThroughChanges();
    // The first frame measures no interval and carries the start-up work.
    if (++web.frames > 1 && !web.paused) {
        const double work = emscripten_get_now() / 1000 - start;
        web.stats.Add(web.clock.LastInterval(), work);
        web.sceneStats.Add(world.ActiveScene().Name(), web.clock.LastInterval(), work);
    }
    return EM_TRUE;
}

void Start() {
    Headless::PlayOptions options;
    const bool bot = PageAsksForTheBot() != 0;
    options.runs = PageRoundTrips();
    try {
        game = std::make_unique<WebGame>(options, bot ? Headless::Player::Bot : Headless::Player::Person);
        Engine::World& world = game->session.World();
        // Made before the menu loads, so that its music is heard from the first frame.
        world.Service<Engine::PlayedSounds>();
        world.Service<Engine::InputStyle>().SetTouch(TouchFirst() != 0);
        game->session.Start();
        game->sound.emplace(world, &Tessivar::Utils::Preferences());
        game->controls.emplace(world, bot ? Controls::HeroControl::Bot : Controls::HeroControl::Keys);
        game->art.emplace(world.ContentRoot(), Tessivar::Utils::Preferences(), "web: ");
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

/// A pointer went down (0), moved (1) or up (2) at canvas pixels from the upper-left corner, by a finger
/// (`touch` 1) or a mouse or pen: the UI's pointer, and the joystick where the press lands on the field.
extern "C" EMSCRIPTEN_KEEPALIVE void WebPointer(int kind, float x, float y, int touch) {
    if (!game)
        return;
    Engine::World& world = game->session.World();
    const Engine::Vector2 point{x, world.Service<Engine::Screen>().Size().y - y};
    auto& input = world.Service<Engine::UiInput>();
    auto& joystick = world.Service<Controls::TouchJoystick>();
    if (kind == 0) {
        world.Service<Engine::InputStyle>().SetTouch(touch != 0);
        input.PointerDown(point);
        joystick.Down(point);
    } else if (kind == 1) {
        input.PointerMove(point);
        joystick.Move(point);
    } else {
        input.PointerUp(point);
        joystick.Up();
    }
}

/// A key of the page (its `KeyboardEvent.code`) went down (1, `repeat` 1 while held) or up (0), with
/// Shift held or not. Returns 1 where the game takes the key, so that the page keeps it from the browser.
extern "C" EMSCRIPTEN_KEEPALIVE int WebKey(const char* code, int down, int shift, int repeat) {
    const PageKey key = PageKeyOf(code ? code : "");
    if (!game || (!key.steer && !key.menu))
        return 0;
    Engine::World& world = game->session.World();
    if (down)
        world.Service<Engine::InputStyle>().SetTouch(false);
    if (key.steer)
        game->held[*key.steer] = down != 0;
    if (key.menu && down)
        Controls::MenuKeys::Press(world, *key.menu, shift != 0, repeat != 0);
    return 1;
}

/// Keys held when the page lost the focus count as let go: their release goes elsewhere.
extern "C" EMSCRIPTEN_KEEPALIVE void WebKeysLetGo() {
    if (game)
        std::fill(std::begin(game->held), std::end(game->held), false);
}

/// Tells the page (`Module.targets`) where, in CSS pixels from the canvas's upper-left corner, the
/// tutorial's control to tap is ("tutorial": step, x, y), the drag of the first card onto the hero
/// ("cardDrop": from, to), the first button the screen on top declares ("screen": what, x, y), where
/// the hero stands in the world ("hero": x, z), the joystick's base and knob ("joystick": x, y, knobX,
/// knobY, reach), the text of the hint that speaks of touch or keys ("hint") and the control the keys
/// have focused ("focus": name, x, y); null for what is not
/// there. A test plays by touch with them as a person would.
extern "C" EMSCRIPTEN_KEEPALIVE void WebFindTargets() {
    if (!game)
        return;
    Engine::World& world = game->session.World();
    const float height = world.Service<Engine::Screen>().Size().y;
    const float ratio = DevicePixelRatio();
    const auto point = [&](Engine::Vector2 screen) {
        return fmt::format(R"("x": {}, "y": {})", screen.x / ratio, (height - screen.y) / ratio);
    };
    std::string tutorial = "null", cardDrop = "null", screen = "null", hero = "null", joystick = "null",
                hint = "null", focus = "null";
    if (const auto tap = Headless::FindTutorialControls(world).tap)
        tutorial = fmt::format(R"({{"step": {}, {}}})", tap->step, point(tap->point));
    if (const auto* menu = world.FindObjectOfType<Tessivar::MainMenu::UIMainMenu>())
        for (const auto& item : menu->ElementItems()) {
            const auto* card = item.Get();
            if (!card || !card->Owner().ActiveInHierarchy())
                continue;
            if (const auto drag = Headless::DragOntoHero(world, *card))
                cardDrop = fmt::format(R"({{"from": {{{}}}, "to": {{{}}}}})", point(drag->press),
                                       point(drag->release));
            break;
        }
    // The screen drawn last is the one on top.
    const auto screens = world.FindObjectsOfType<TopDown::GUIScreen>();
    if (!screens.empty())
        for (const TopDown::ScreenButton& declared : screens.back()->Buttons())
            if (const auto press = Headless::PressPoint(world, declared.button->Owner())) {
                screen = fmt::format(R"({{"what": "{}", {}}})", declared.what, point(*press));
                break;
            }
    if (const auto* character = Headless::FindHero(world)) {
        const Engine::Vector3 at = character->Owner().transform.Position();
        hero = fmt::format(R"({{"x": {}, "z": {}}})", at.x, at.z);
    }
    if (const auto& stick = world.Service<Controls::TouchJoystick>(); stick.Shown()) {
        const Engine::Vector2 knob{stick.Knob().x / ratio, (height - stick.Knob().y) / ratio};
        joystick = fmt::format(R"({{{}, "knobX": {}, "knobY": {}, "reach": {}}})", point(stick.Base()),
                               knob.x, knob.y, stick.Reach() / ratio);
    }
    if (const auto* touchText = world.FindObjectOfType<Engine::TouchText>())
        if (const auto* label = touchText->Owner().GetComponent<Engine::TextLabel>())
            hint = nlohmann::json(label->Text()).dump();
    if (const Engine::Component* focused = world.Service<Engine::UiFocus>().Focused())
        if (const auto press = Headless::PressPoint(world, focused->Owner()))
            focus = fmt::format(R"({{"name": {}, {}}})", nlohmann::json(focused->Owner().name).dump(),
                                point(*press));
    ReportTargets(
        fmt::format(R"({{"tutorial": {}, "cardDrop": {}, "screen": {}, "hero": {}, "joystick": {}, )"
                    R"("hint": {}, "focus": {}}})",
                    tutorial, cardDrop, screen, hero, joystick, hint, focus)
            .c_str());
}

/// Writes the frame times so far to the console, in all and per scene, as the desktop window does.
extern "C" EMSCRIPTEN_KEEPALIVE void WebReportFrameTimes() {
    if (!game)
        return;
    std::cout << "web: " << game->stats.Summary() << '\n';
    for (const std::string& line : game->sceneStats.Lines())
        std::cout << "web: in " << line << '\n';
    std::cout.flush();
}

int main() {
    ::setenv("ELEMENTS_CONTENT_DIR", "/content", 1);
    ::setenv("ELEMENTS_DATA_DIR", DataFolder, 1);
    storage.Open(Start);
    emscripten_exit_with_live_runtime();
}
