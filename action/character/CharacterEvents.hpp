#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/World.hpp"

namespace TopDown {

class Character;

/// The framework-wide character events of one world (`world.Service<CharacterEvents>()`): the GUI
/// manager shows its death screen on `PlayerDeath`, and anyone may follow players coming back.
class CharacterEvents final : public Engine::WorldService {
public:
    explicit CharacterEvents(Engine::World&) {}

    /// A character of the player type died (raised after its condition became dead).
    Engine::Event<Character&> PlayerDeath;
    /// A character of the player type was respawned (raised after its health and condition were reset).
    Engine::Event<Character&> PlayerRespawn;
};

} // namespace TopDown
