#pragma once

#include "action/character/MovementPilot.hpp"
#include "engine/core/World.hpp"

namespace Headless {

/// The hero's pilot at the window: the keys, sticks or d-pad as the desktop front-end's `MoveAxes`
/// holds them this frame.
class AxesPilot final : public TopDown::MovementPilot {
public:
    explicit AxesPilot(Engine::World& owner) : world(owner) {}

    TopDown::PilotInput Read(const TopDown::Character& character) override;

private:
    Engine::World& world;
};

} // namespace Headless
