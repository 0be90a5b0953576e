#pragma once

#include <boost/describe.hpp>
#include <string>

namespace Engine {

/// One state of an animator, authored: its name and the length of one pass of its animation.
struct AnimatorState {
    std::string name;
    /// Seconds of one pass; 0 when unknown (normalised durations from this state then give 0 s).
    float length = 0;
};
BOOST_DESCRIBE_STRUCT(AnimatorState, (), (name, length))

/// An authored transition taken when its trigger is set while the animator is in `from`.
struct AnimatorTransition {
    /// The state it leaves; empty for any state.
    std::string from;
    std::string trigger;
    std::string to;
    /// Cross-fade length as a fraction of the length of the state it leaves.
    float duration = 0;
};
BOOST_DESCRIBE_STRUCT(AnimatorTransition, (), (from, trigger, to, duration))

} // namespace Engine
