#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/FrameSystem.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"

namespace Controls {

/// The player's wish to move and to pause, from keys, a game controller or any other driver. The pilot
/// of the hero reads the axes every frame; world x is right, world z is up the screen.
class MoveAxes final : public Engine::WorldService, public Engine::FrameSystem {
public:
    explicit MoveAxes(Engine::World& world);
    ~MoveAxes() override;
    MoveAxes(const MoveAxes&) = delete;
    MoveAxes& operator=(const MoveAxes&) = delete;

    /// Sideways, -1 (left) to 1 (right).
    float X() const { return x; }
    /// Forward, -1 (down the screen) to 1 (up the screen).
    float Z() const { return z; }
    /// The axes as a world direction (x, 0, z), of length 1 at most.
    Engine::Vector3 Direction() const { return {x, 0, z}; }
    /// Sets both axes, each held in [-1, 1] and the pair shortened to length 1 at most, so that a diagonal
    /// is no faster than a straight move; not-a-number reads as 0.
    void Set(float newX, float newZ);

    /// Asks for the pause screen. Raised at the start of the next frame, so that handlers run inside a
    /// frame like every other input; each request is raised once.
    void RequestPause();
    /// Heard once per pause request.
    Engine::Event<> PauseRequested;

    /// Raises the pause requests that came in since the last frame.
    void Step(const Engine::TimeState& time) override;

private:
    Engine::World& world;
    float x = 0;
    float z = 0;
    int pendingPauses = 0;
};

} // namespace Controls
