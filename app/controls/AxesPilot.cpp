#include "app/controls/AxesPilot.hpp"

#include "app/controls/MoveAxes.hpp"

namespace Controls {

TopDown::PilotInput AxesPilot::Read(const TopDown::Character& /*character*/) {
    const Controls::MoveAxes& axes = world.Service<Controls::MoveAxes>();
    return {{axes.X(), axes.Z()}, TopDown::Gait::Walk};
}

} // namespace Controls
