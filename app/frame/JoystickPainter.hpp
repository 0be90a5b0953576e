#pragma once

#include "app/frame/FrameDescription.hpp"

namespace Controls {
class TouchJoystick;
}

namespace Frame {

/// Adds the on-screen joystick over everything else while it shows: a pale ring as wide as its reach
/// round the point where the thumb landed, and a knob under the thumb.
void PaintJoystick(FrameDescription& frame, const Controls::TouchJoystick& joystick);

} // namespace Frame
