#include "app/headless/window/WindowPlay.hpp"

#include "app/controls/PlayControls.hpp"
#include "app/desktop/RunDesktop.hpp"
#include "app/frame/PreferredArt.hpp"
#include "app/headless/GameQueries.hpp"
#include "app/headless/LogRelay.hpp"
#include "app/headless/PlaySession.hpp"
#include "engine/media/PlayedSounds.hpp"
#include "game/utils/reflection/Preferences.hpp"

#include <SDL.h>
#include <exception>
#include <memory>
#include <ostream>

namespace Headless {

WindowResult PlayInWindow(const PlayRequest& request, std::ostream& out, std::ostream& err) {
    WindowResult result;
    // Asked before the game starts, so that a machine without a display gets only the headless log.
    if (!Desktop::DisplayAvailable(&result.reason))
        return result;
    // The window's own lines (its renderer, the frame times at the end) are worth seeing.
    LogRelay relay(err, request.options.verbose ? EngineLines::All : EngineLines::ErrorsOnly, "desktop: ");
    const Player player = request.windowPlayer == WindowPlayer::Bot ? Player::Bot : Player::Person;
    std::unique_ptr<PlaySession> session;
    try {
        session = std::make_unique<PlaySession>(request.options, out, player);
        // Made before the menu loads, so that its music is heard from the first frame.
        session->World().Service<Engine::PlayedSounds>();
        session->Start();
    } catch (const std::exception& e) {
        err << "elements play: the game cannot start: " << e.what() << '\n';
        result.opened = true;
        result.exitCode = 1;
        return result;
    }
    Engine::World& world = session->World();
    const auto* starting = FindContainer(world);
    const std::string saveProblem = starting ? starting->SaveProblem() : std::string();
    const Controls::PlayControls controls(world, player == Player::Bot ? Controls::HeroControl::Bot
                                                                       : Controls::HeroControl::Keys);
    Desktop::DesktopOptions options;
    options.maxFrames = request.options.maxFrames;
    options.preferences = &Tessivar::Utils::Preferences();
    // A person's window comes back as they left it; the bot's keeps the size it is given.
    if (player == Player::Person)
        options.placement = &Tessivar::Utils::Preferences();
    Frame::PreferredArt art(world.ContentRoot(), *options.preferences, "desktop: ");
    options.art = &art;
    // The player must see it where they look, not only in a terminal they may not have.
    if (!saveProblem.empty()) {
        options.title = options.title + ": " + saveProblem;
        err << "elements play: " << saveProblem << '\n';
    }
    SessionState state = SessionState::Playing;
    options.afterFrame = [&](const Desktop::FrameContext&) {
        if (state != SessionState::Playing)
            return;
        state = session->AfterFrame();
        // The window closes at the next frame; the bot's round trips are played, or it is stuck.
        if (state != SessionState::Playing) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    const int code = Desktop::RunDesktop(world, options);
    if (code == static_cast<int>(Desktop::DesktopExit::NoDisplay)) {
        result.reason = "the window could not be opened";
        return result;
    }
    result.opened = true;
    result.exitCode = code;
    if (state == SessionState::Stuck) {
        err << session->StuckLine() << '\n';
        result.exitCode = 1;
    } else if (state == SessionState::Finished) {
        const auto* container = FindContainer(world);
        const int failedSaves = container ? container->FailedSaves() : 0;
        session->Log().Note(session->PlayedLine(relay.Errors().size(), failedSaves));
        if (failedSaves > 0)
            result.exitCode = 1;
    }
    return result;
}

} // namespace Headless
