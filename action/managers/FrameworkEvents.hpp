#pragma once

#include "action/managers/FrameworkEvent.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/World.hpp"

namespace TopDown {

/// The framework's event bus of one world: screens and managers raise and hear pause, death and level
/// events here without knowing each other. The characters' own player death and respawn events are
/// passed on as `PlayerDeath` and `Respawn`. Reach it with `world.Service<FrameworkEvents>()` or the
/// static helpers.
class FrameworkEvents final : public Engine::WorldService {
public:
    explicit FrameworkEvents(Engine::World& world);
    FrameworkEvents(const FrameworkEvents&) = delete;
    FrameworkEvents& operator=(const FrameworkEvents&) = delete;

    /// Raised for every triggered event, to subscribers in subscription order.
    Engine::Event<const FrameworkEvent&> Raised;

    /// Tells every subscriber of this world's bus.
    void Trigger(const FrameworkEvent& event);
    /// Tells every subscriber of `world`'s bus of an event of `type` about `origin` (may be null).
    static void Trigger(Engine::World& world, FrameworkEventType type, Engine::GameObject* origin = nullptr);
    /// The same on the current world.
    static void Trigger(FrameworkEventType type, Engine::GameObject* origin = nullptr);

    /// Subscribes `owner` to its world's bus until it is destroyed.
    static void Listen(Engine::Component& owner, std::function<void(const FrameworkEvent&)> handler);

private:
    Engine::Connection playerDeath;
    Engine::Connection playerRespawn;
};

} // namespace TopDown
