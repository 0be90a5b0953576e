#pragma once

#include "app/frame/FrameDescription.hpp"
#include "engine/core/Math.hpp"

namespace Frame {

/// Turns screen points (pixels from the lower-left corner, y up, as the engine measures them) into frame
/// points (from the upper-left corner, y down) for a target `height` pixels tall.
struct PixelFlip {
    float height = 0;
    Point operator()(Engine::Vector2 screen) const { return {screen.x, height - screen.y}; }
};

} // namespace Frame
