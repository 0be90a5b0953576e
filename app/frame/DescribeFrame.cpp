/*
 * Builds one frame description from back to front: it starts with the size and background, then
 * each painter adds to the same object, so the order of the calls decides what covers what.
 */
#include "app/frame/DescribeFrame.hpp"

#include "app/controls/TouchJoystick.hpp"
#include "app/frame/JoystickPainter.hpp"
#include "app/frame/UiPainter.hpp"
#include "app/frame/WorldPainter.hpp"

namespace Frame {

FrameDescription DescribeFrame(Engine::World& world, Engine::Vector2 size, const PaintOptions& options) {
    FrameDescription frame{size.x, size.y, options.background, {}};
    PaintWorld(frame, world, size, options);
    UiPainter(frame, options).Paint(world, size);
    if (const auto* joystick = world.FindService<Controls::TouchJoystick>())
        PaintJoystick(frame, *joystick);
    return frame;
}

} // namespace Frame
