#pragma once

#include "action/character/MovementPilot.hpp"
#include "engine/core/World.hpp"

namespace Controls {

/// The hero's pilot at a window or a page: the keys, sticks and d-pad as `MoveAxes` holds them this frame,
/// and the on-screen joystick (`TouchJoystick`) where one shows.
class AxesPilot final : public TopDown::MovementPilot {
public:
    explicit AxesPilot(Engine::World& owner) : world(owner) {}

    TopDown::PilotInput Read(const TopDown::Character& character) override;

private:
    Engine::World& world;
};

} // namespace Controls
