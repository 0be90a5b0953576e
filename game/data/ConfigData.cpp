#include "game/data/ConfigData.hpp"

#include <utility>

namespace Tessivar::Configs {

namespace {

// Single-precision, strictly left to right: (kind factor × attacker level) × victim level. The named
// float temporaries keep the rounding of every step.
float Combine(float perKind, const ConfigLevels& levels, int levelFrom, int levelTo) {
    const float attackerFactor = levels.GetLevel(levelFrom).DamageMultiplierTo();
    const float victimFactor = levels.GetLevel(levelTo).DamageMultiplierFrom();
    const float scaledByAttacker = perKind * attackerFactor;
    const float scaledByVictim = scaledByAttacker * victimFactor;
    return scaledByVictim;
}

} // namespace

ConfigData::ConfigData(Def def)
    : elements(std::move(def.elements)), levels(std::move(def.levels)),
      accountLevels(std::move(def.accountLevels)), dungeons(std::move(def.dungeons)),
      startedCoins(def.startedCoins) {
}

float ConfigData::GetDamagePlayer(EElementType from, EElementType to, int levelFrom, int levelTo) const {
    const float perKind = elements.GetElement(from).PlayerDamageToType(to);
    return Combine(perKind, levels, levelFrom, levelTo);
}

float ConfigData::GetDamageEnemy(EElementType from, EElementType to, int levelFrom, int levelTo) const {
    const float perKind = elements.GetElement(from).EnemyDamageToType(to);
    return Combine(perKind, levels, levelFrom, levelTo);
}

std::vector<Engine::Reflect::ContentRule> ConfigData::ContentRules() {
    return {Engine::Reflect::AtLeast("startedCoins", 0)};
}

} // namespace Tessivar::Configs
