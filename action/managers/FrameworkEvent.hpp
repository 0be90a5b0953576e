#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

#include <boost/describe/enum.hpp>

namespace TopDown {

/// What happened, as the framework's components tell each other.
enum class FrameworkEventType {
    LevelStart,    ///< the level manager has placed the playable characters
    LevelComplete, ///< the level was won
    Pause,         ///< pause the game
    UnPause,       ///< resume the game
    TogglePause,   ///< pause a running game, resume a paused one
    PlayerDeath,   ///< a player character died; `origin` is its scene object
    Respawn,       ///< a player character came back; `origin` is its scene object
};
BOOST_DESCRIBE_ENUM(FrameworkEventType, LevelStart, LevelComplete, Pause, UnPause, TogglePause, PlayerDeath,
                    Respawn)

/// One framework event: its kind and the scene object it is about, if any.
struct FrameworkEvent {
    FrameworkEventType type = FrameworkEventType::LevelStart;
    /// The character or object the event concerns; empty when it concerns none.
    Engine::Ref<Engine::GameObject> origin;
};

} // namespace TopDown
