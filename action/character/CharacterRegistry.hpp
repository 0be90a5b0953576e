#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"

#include <vector>

namespace TopDown {

class Character;

/// The world's active characters (`world.Service<CharacterRegistry>()`), in the order they became active,
/// so that asking for the characters around a place reads them, not the whole scene.
class CharacterRegistry final : public Engine::WorldService {
public:
    explicit CharacterRegistry(Engine::World&) {}

    void Add(Character& character);
    void Remove(const Character& character);

    /// The active characters whose position, as it is now, is closer than `radius` to `centre` (in space),
    /// whether or not they have a collider.
    std::vector<Engine::Ref<Character>> Within(Engine::Vector3 centre, float radius) const;

private:
    std::vector<Engine::Ref<Character>> active;
};

} // namespace TopDown
