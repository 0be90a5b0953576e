#pragma once

#include "action/character/MovementPilot.hpp"
#include "engine/core/World.hpp"

#include <memory>

namespace TopDown {

/// The world's player pilot (`world.Service<PilotService>()`): every character of the player type whose
/// movement has no pilot of its own reads this one, so the front-end need not know which object the
/// level manager made the hero.
class PilotService final : public Engine::WorldService {
public:
    explicit PilotService(Engine::World&) {}

    /// Sets (or with null clears) the pilot of player characters.
    void SetPlayerPilot(std::shared_ptr<MovementPilot> pilot) { playerPilot = std::move(pilot); }
    /// The pilot of player characters, or null.
    MovementPilot* PlayerPilot() const { return playerPilot.get(); }

private:
    std::shared_ptr<MovementPilot> playerPilot;
};

} // namespace TopDown
