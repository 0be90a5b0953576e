#pragma once

#include <boost/describe.hpp>
#include <string>

namespace Engine {

/// What made an animator change state.
enum class StateChangeCause {
    Play,       ///< `Play`: at once, no blend
    CrossFade,  ///< `CrossFade`
    Transition, ///< an authored transition that a trigger set off
};
BOOST_DESCRIBE_ENUM(StateChangeCause, Play, CrossFade, Transition)

/// One entry of an animator's state history.
struct StateChange {
    std::string state;
    /// The state left (empty when there was none).
    std::string from;
    StateChangeCause cause = StateChangeCause::Play;
    /// The blend as asked for: a fraction of the length of the state left (0 for `Play`).
    float normalisedDuration = 0;
    /// The blend in seconds: `normalisedDuration` × the length of the state left (0 when unknown).
    float seconds = 0;
    /// The trigger that set off a transition; empty otherwise.
    std::string trigger;
    /// Scaled world time of the change.
    double time = 0;
};

} // namespace Engine
