#include "game/battle/encounters/HealthBox.hpp"

#include "action/character/Character.hpp"
#include "action/health/Health.hpp"
#include "action/managers/LevelManager.hpp"
#include "engine/core/World.hpp"
#include "engine/timer/TimerObservable.hpp"
#include "game/battle/encounters/BoundHandler.hpp"
#include "game/battle/encounters/WholeNumber.hpp"

#include <algorithm>
#include <stdexcept>

namespace Tessivar::Battle {

void HealthBox::OnHealth() {
    if (isUsed)
        return;
    isUsed = true;
    Engine::Timer(GetWorld(), 0.2f)
        .Subscribe(*this, [heal = BindHandler(*this, &HealthBox::Heal, "healing")] { heal(); });
}

void HealthBox::Heal() {
    TopDown::LevelManager* manager = TopDown::LevelManager::Instance(GetWorld());
    if (!manager)
        throw std::runtime_error("the scene has no level manager");
    TopDown::Character* hero = manager->Hero();
    if (!hero)
        throw std::runtime_error("the level manager has no hero");
    TopDown::Health* heroHealth = hero->CharacterHealth();
    if (!heroHealth)
        throw std::runtime_error("the hero has no health");
    // In floats, as authored amounts may have fractions; the result is cut toward zero.
    const float healed = std::min(health + static_cast<float>(heroHealth->CurrentHealth()),
                                  static_cast<float>(heroHealth->InitialHealth()));
    heroHealth->SetHealth(TruncateToInt(healed));
    effect.Value().SetActive(true);
    Engine::Timer(GetWorld(), 1.0f).Subscribe(*this, [this] { Owner().SetActive(false); });
}

std::vector<Engine::Reflect::ContentRule> HealthBox::ContentRules() {
    return {Engine::Reflect::Above("health", 0)};
}

} // namespace Tessivar::Battle
