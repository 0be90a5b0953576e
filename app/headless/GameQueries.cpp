#include "app/headless/GameQueries.hpp"

#include "action/health/Health.hpp"
#include "action/managers/LevelManager.hpp"
#include "game/analytics/ElementName.hpp"
#include "game/battle/CharacterElementalType.hpp"

#include <fmt/format.h>

namespace Headless {

Tessivar::Common::DependencyContainer* FindContainer(Engine::World& world) {
    return world.FindObjectOfType<Tessivar::Common::DependencyContainer>();
}

Tessivar::Profiles::PlayerProfile* FindProfile(Engine::World& world) {
    auto* container = FindContainer(world);
    return container ? container->PlayerProfile.get() : nullptr;
}

TopDown::Character* FindHero(Engine::World& world) {
    TopDown::LevelManager* level = TopDown::LevelManager::Instance(world);
    return level ? level->Hero() : nullptr;
}

bool IsLivingEnemy(const TopDown::Character& character) {
    return character.characterType == TopDown::CharacterType::AI && character.Owner().ActiveInHierarchy() &&
           !character.IsDead();
}

std::string DisplayName(const Engine::GameObject& object) {
    constexpr std::string_view suffix = "(Clone)";
    std::string name = object.name;
    // A copy of a copy carries the suffix once per copy.
    while (name.size() > suffix.size() && name.ends_with(suffix)) {
        name.resize(name.size() - suffix.size());
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
    }
    return name;
}

std::string ElementOf(const Engine::GameObject& object) {
    const auto* element = object.GetComponent<Tessivar::Battle::CharacterElementalType>();
    return element ? Tessivar::Analytics::ElementName(element->Type) : std::string("no element");
}

std::string HealthOf(const TopDown::Character& character) {
    const TopDown::Health* health = character.CharacterHealth();
    if (!health)
        return "no health";
    return fmt::format("{}/{}", health->CurrentHealth(), health->MaximumHealth());
}

} // namespace Headless
