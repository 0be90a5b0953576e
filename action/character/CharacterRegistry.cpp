#include "action/character/CharacterRegistry.hpp"

#include "action/character/Character.hpp"

#include <algorithm>

namespace TopDown {

void CharacterRegistry::Add(Character& character) {
    active.emplace_back(character);
}

void CharacterRegistry::Remove(const Character& character) {
    std::erase_if(active,
                  [&](const Engine::Ref<Character>& held) { return !held || held.Id() == character.Id(); });
}

std::vector<Engine::Ref<Character>> CharacterRegistry::Within(Engine::Vector3 centre, float radius) const {
    std::vector<Engine::Ref<Character>> found;
    for (const Engine::Ref<Character>& held : active)
        if (const Character* character = held.Get();
            character && Engine::Vector3::Distance(character->Owner().transform.Position(), centre) < radius)
            found.push_back(held);
    return found;
}

} // namespace TopDown
