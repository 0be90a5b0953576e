#pragma once

namespace Engine {

/// Which clock advances a tween.
enum class TweenClock {
    Scaled,   ///< game time: stops while the time scale is 0
    Unscaled, ///< real frame time: goes on while the game is paused
};

/// What killing a running tween does to its value.
enum class KillMode {
    Stop,     ///< the value stays where it is and the completion never runs
    Complete, ///< the value jumps to the end and the completion runs
};

} // namespace Engine
