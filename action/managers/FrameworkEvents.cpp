#include "action/managers/FrameworkEvents.hpp"

#include "action/character/Character.hpp"
#include "action/character/CharacterEvents.hpp"

namespace TopDown {

FrameworkEvents::FrameworkEvents(Engine::World& world) {
    auto& characters = world.Service<CharacterEvents>();
    playerDeath = Engine::ScopedSubscription(characters.PlayerDeath, [this](Character& character) {
        Trigger(FrameworkEvent{FrameworkEventType::PlayerDeath, &character.Owner()});
    });
    playerRespawn = Engine::ScopedSubscription(characters.PlayerRespawn, [this](Character& character) {
        Trigger(FrameworkEvent{FrameworkEventType::Respawn, &character.Owner()});
    });
}

void FrameworkEvents::Trigger(const FrameworkEvent& event) {
    Raised.Invoke(event);
}

void FrameworkEvents::Trigger(Engine::World& world, FrameworkEventType type, Engine::GameObject* origin) {
    world.Service<FrameworkEvents>().Trigger(FrameworkEvent{type, origin});
}

void FrameworkEvents::Trigger(FrameworkEventType type, Engine::GameObject* origin) {
    Trigger(Engine::World::Current(), type, origin);
}

Engine::ScopedSubscription FrameworkEvents::Listen(Engine::World& world,
                                                   std::function<void(const FrameworkEvent&)> handler) {
    return Engine::ScopedSubscription(world.Service<FrameworkEvents>().Raised, std::move(handler));
}

} // namespace TopDown
