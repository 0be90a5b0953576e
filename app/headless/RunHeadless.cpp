#include "app/headless/RunHeadless.hpp"

#include "app/headless/GameQueries.hpp"
#include "app/headless/PlaySession.hpp"
#include "app/headless/StopSignals.hpp"
#include "game/data/DependencyContainer.hpp"

#include <cmath>
#include <cstring>
#include <exception>
#include <fmt/format.h>
#include <memory>
#include <ostream>

namespace Headless {

namespace {

/// The container's count of save points that wrote nothing.
int FailedSaves(Engine::World& world) {
    const auto* container = FindContainer(world);
    return container ? container->FailedSaves() : 0;
}

/// Plays the started session to its end; the exit code.
int PlayOut(PlaySession& session, const PlayOptions& options, const LogRelay& relay, std::ostream& err) {
    for (int64_t frame = 1;; ++frame) {
        if (const int signal = StopSignals::Received()) {
            session.Log().Note(fmt::format("stopped by SIG{} after {} frame{}, in round trip {}",
                                           StopSignals::Name(signal), frame - 1, frame == 2 ? "" : "s",
                                           session.Trip()));
            return 128 + signal;
        }
        session.World().Tick(options.step);
        const SessionState state = session.AfterFrame();
        if (state == SessionState::Finished)
            break;
        if (state == SessionState::Stuck) {
            err << session.StuckLine() << '\n';
            return 1;
        }
        if (options.maxFrames && frame >= *options.maxFrames) {
            session.Log().Note(fmt::format("stopped after {} frame{}, in round trip {}", frame,
                                           frame == 1 ? "" : "s", session.Trip()));
            return 0;
        }
        if (session.TripSeconds() > options.roundTripLimit) {
            err << fmt::format("elements play: round trip {} did not end within {:.0f} s of game time\n",
                               session.Trip(), options.roundTripLimit);
            return 1;
        }
    }
    const int failedSaves = FailedSaves(session.World());
    session.Log().Note(session.PlayedLine(relay.Errors().size(), failedSaves));
    return failedSaves > 0 ? 1 : 0;
}

} // namespace

int RunHeadless(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    if (options.runs < 1 || !(options.step > 0) || !std::isfinite(options.step) ||
        !(options.roundTripLimit > 0) || (options.maxFrames && *options.maxFrames < 1)) {
        err << "elements play: the round trips, the step, the limit and the frames must all be above 0\n";
        return 1;
    }
    LogRelay relay(err, options.verbose ? EngineLines::All : EngineLines::ErrorsOnly);
    const StopSignals stopSignals;
    std::unique_ptr<PlaySession> session;
    try {
        session = std::make_unique<PlaySession>(options, out, Player::Bot);
        session->Log().Note(
            fmt::format("elements play --headless: seed {}, {} round trip{}, a fixed step of {:.4f} "
                        "s; save file {}",
                        options.seed, options.runs, options.runs == 1 ? "" : "s", options.step,
                        Tessivar::Common::DependencyContainer::SaveFilePath()));
        session->Start();
        if (const auto* container = FindContainer(session->World());
            container && !container->SaveProblem().empty())
            err << "elements play: " << container->SaveProblem() << '\n';
    } catch (const std::exception& e) {
        err << "elements play: the game cannot start: " << e.what() << '\n';
        return 1;
    }
    try {
        return PlayOut(*session, options, relay, err);
    } catch (const std::exception& e) {
        // The frame loop keeps what components throw; this is the loop itself failing.
        err << "elements play: the game failed in round trip " << session->Trip() << ": " << e.what() << '\n';
        return 1;
    }
}

} // namespace Headless
