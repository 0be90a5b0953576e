#pragma once

#include "engine/core/GameObject.hpp"
#include "game/battle/CharacterElementalType.hpp"

namespace Tessivar::Battle {

/// The element a hit from `instigator` counts with: the one on `instigator` or its nearest parent; when
/// that one sits on a projectile, the one on the projectile's owner object instead. Null when none.
CharacterElementalType* FindAttackerElement(const Engine::GameObject& instigator);

/// `multiplier × damage` as a 32-bit float product, truncated toward zero; a product outside the
/// 32-bit range gives the nearest end of it, not-a-number gives 0.
int ScaleDamage(float multiplier, int damage);

} // namespace Tessivar::Battle
