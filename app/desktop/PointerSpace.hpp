#pragma once

#include "engine/core/Math.hpp"

namespace Desktop {

/// The two sizes of a window that pointer input must reconcile: mouse events come in window points,
/// the engine's screen is measured in drawable pixels (more of them on a high-density display).
struct PointerSpace {
    Engine::Vector2 windowSize; ///< points, as mouse events measure
    Engine::Vector2 pixelSize;  ///< pixels, as `Engine::Screen` measures

    /// The screen point (pixels from the lower-left corner, y up) of a mouse position in window points
    /// (from the upper-left corner, y down).
    Engine::Vector2 FromWindow(float x, float y) const {
        const float sx = windowSize.x > 0 ? pixelSize.x / windowSize.x : 1;
        const float sy = windowSize.y > 0 ? pixelSize.y / windowSize.y : 1;
        return {x * sx, pixelSize.y - y * sy};
    }
    /// The screen point of a touch given as fractions of the window (0 to 1, y down).
    Engine::Vector2 FromTouch(float x, float y) const { return {x * pixelSize.x, (1 - y) * pixelSize.y}; }
};

} // namespace Desktop
