#include "app/headless/window/AxesPilot.hpp"

#include "app/desktop/MoveAxes.hpp"

namespace Headless {

TopDown::PilotInput AxesPilot::Read(const TopDown::Character& /*character*/) {
    const Desktop::MoveAxes& axes = world.Service<Desktop::MoveAxes>();
    return {{axes.X(), axes.Z()}, TopDown::Gait::Walk};
}

} // namespace Headless
