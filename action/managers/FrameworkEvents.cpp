#include "action/managers/FrameworkEvents.hpp"

#include "action/character/Character.hpp"
#include "action/character/CharacterEvents.hpp"

namespace TopDown {

FrameworkEvents::FrameworkEvents(Engine::World& world) {
    auto& characters = world.Service<CharacterEvents>();
    playerDeath = characters.PlayerDeath += [this](Character& character) {
        Trigger(FrameworkEvent{FrameworkEventType::PlayerDeath, &character.Owner()});
    };
    playerRespawn = characters.PlayerRespawn += [this](Character& character) {
        Trigger(FrameworkEvent{FrameworkEventType::Respawn, &character.Owner()});
    };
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

void FrameworkEvents::Listen(Engine::Component& owner, std::function<void(const FrameworkEvent&)> handler) {
    owner.GetWorld().Service<FrameworkEvents>().Raised.Subscribe(owner, std::move(handler));
}

} // namespace TopDown
