#include "game/battle/ElementalHealth.hpp"

#include "action/character/Character.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/battle/CharacterElementalType.hpp"
#include "game/battle/ElementalDamage.hpp"
#include "game/battle/LevelManager.hpp"
#include "game/battle/UIHealthBarProgress.hpp"

#include <stdexcept>
#include <string>

namespace Tessivar::Battle {

void ElementalHealth::Damage(int damage, Engine::GameObject* instigator, float flickerDuration,
                             float invincibilityDuration, Engine::Vector3 damageDirection) {
    const CharacterElementalType* victim = Owner().GetComponent<CharacterElementalType>();
    const CharacterElementalType* attacker = instigator ? FindAttackerElement(*instigator) : nullptr;
    if (!victim || !attacker)
        return;
    const LevelManager* level = LevelManager::Instance(GetWorld());
    if (!level)
        return;
    const Configs::ConfigData* config = level->Config().get();
    if (!config) {
        level->ReportNoConfig();
        return;
    }

    const TopDown::Character* character = Owner().GetComponent<TopDown::Character>();
    const bool victimIsPlayer = character && character->characterType == TopDown::CharacterType::Player;
    float multiplier = 0;
    try {
        multiplier =
            victimIsPlayer
                ? config->GetDamageEnemy(attacker->Type, victim->Type, attacker->Level, victim->Level)
                : config->GetDamagePlayer(attacker->Type, victim->Type, attacker->Level, victim->Level);
    } catch (const std::out_of_range& e) {
        // A negative authored level: the hit cannot be scaled, and the fight goes on without it.
        Engine::Log::Error("ElementalHealth on '" + Owner().name + "': the hit is ignored: " + e.what());
        return;
    }
    Health::Damage(ScaleDamage(multiplier, damage), instigator, flickerDuration, invincibilityDuration,
                   damageDirection);
}

UIHealthBarProgress* ElementalHealth::HealthBar() const {
    return healthBar.Get();
}

void ElementalHealth::OnStart() {
    const UIHealthBarProgress* prefab = healthBarPrerfab.Get();
    if (!prefab)
        return;
    Engine::World& world = GetWorld();
    Engine::GameObject* container = world.FindWithTag(HealthBarTag);
    if (!container)
        throw std::runtime_error(std::string("No scene object is tagged \"") + HealthBarTag +
                                 "\"; the health bar of '" + Owner().name + "' was not created");
    UIHealthBarProgress& bar = world.Instantiate(*prefab, {container});
    healthBar = &bar;
    bar.Init(*this, healthBarPositionOffset);
}

std::vector<Engine::Reflect::ContentRule> ElementalHealth::ContentRules() {
    return {Engine::Reflect::Carries<Engine::RectTransform, Engine::CanvasGroup>(
        "healthBarPrerfab", "its health bar, which shows and hides through its canvas group")};
}

} // namespace Tessivar::Battle
