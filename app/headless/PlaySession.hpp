#pragma once

#include "app/headless/Bot.hpp"
#include "app/headless/EventLog.hpp"
#include "app/headless/GameWatcher.hpp"
#include "app/headless/PlayOptions.hpp"
#include "engine/core/World.hpp"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace Headless {

/// Who plays a session.
enum class Player {
    Bot,    ///< the bot (headless runs, or a window that shows the bot playing)
    Person, ///< someone at the window; the session only keeps the log
};

/// Where a session stands after a frame.
enum class SessionState {
    Playing,
    Finished, ///< the round trips asked for have been played
    Stuck,    ///< the bot cannot go on (`StuckReason` says why)
};

/// One play of the game: the world started as the game starts (types registered, content folder set,
/// random numbers seeded, the menu scene "Main" loaded, which makes the game container and loads or
/// begins the profile), the event log with its watcher, and, for a bot, the bot. The driver ticks the
/// world and calls `AfterFrame` after every frame; the session counts the round trips and writes a
/// summary at the end of each.
class PlaySession {
public:
    PlaySession(const PlayOptions& options, std::ostream& out, Player player);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    Engine::World& World() { return world; }
    EventLog& Log() { return log; }

    /// Starts the game; throws with a clear message when the content cannot be loaded.
    void Start();
    /// Watches, counts and lets the bot act; once between every two frames.
    SessionState AfterFrame();

    /// The round trip being played (from 1), and how many have ended.
    int Trip() const { return trip; }
    int TripsDone() const { return trip - 1; }
    /// Unscaled game seconds since the current round trip began.
    double TripSeconds() const;
    /// Why the bot stopped.
    const std::string& StuckReason() const { return stuckReason; }
    /// The error line of a stuck bot: "elements play: the bot is stuck in round trip 1: <reason>".
    std::string StuckLine() const;
    /// The last line of a play: "played 2 round trips: 2 victories, 0 defeats; 0 engine errors", and
    /// "; 1 save failed" when saves wrote nothing.
    std::string PlayedLine(std::size_t engineErrors, int failedSaves) const;
    /// Victories and defeats so far.
    int Victories() const { return victories; }
    int Defeats() const { return defeats; }

private:
    PlayOptions options;
    Player player;
    Engine::World world;
    EventLog log;
    GameWatcher watcher;
    std::unique_ptr<Bot> bot;
    int trip = 1;
    int victories = 0;
    int defeats = 0;
    std::string stuckReason;
    /// A scene that could not be loaded: the bot stops there, as its next try would fail the same way.
    std::optional<std::string> failedLoad;
    Engine::Connection loadFailed;
};

} // namespace Headless
