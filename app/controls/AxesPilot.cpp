#include "app/controls/AxesPilot.hpp"

#include "app/controls/MoveAxes.hpp"
#include "app/controls/TouchJoystick.hpp"

namespace Controls {

TopDown::PilotInput AxesPilot::Read(const TopDown::Character& /*character*/) {
    const MoveAxes& axes = world.Service<MoveAxes>();
    const TouchJoystick* joystick = world.FindService<TouchJoystick>();
    const Engine::Vector2 touch = joystick ? joystick->Axes() : Engine::Vector2{};
    // Keys and the joystick together are no faster than either alone: the movement cuts the sum to 1.
    return {{axes.X() + touch.x, axes.Z() + touch.y}, TopDown::Gait::Walk};
}

} // namespace Controls
