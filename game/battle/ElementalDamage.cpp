#include "game/battle/ElementalDamage.hpp"

#include "action/weapons/Projectile.hpp"

#include <cmath>
#include <limits>

namespace Tessivar::Battle {

CharacterElementalType* FindAttackerElement(const Engine::GameObject& instigator) {
    // A dealer switched off by its own death (the exploding enemy's blast) still hits with its element.
    CharacterElementalType* element =
        instigator.GetComponentInParent<CharacterElementalType>(Engine::Include::Inactive);
    if (!element)
        return nullptr;
    // A shot counts with whoever fired it, looked up on the owner object only.
    if (const auto* projectile = element->Owner().GetComponent<TopDown::Projectile>()) {
        const Engine::GameObject* owner = projectile->ProjectileOwner();
        return owner ? owner->GetComponent<CharacterElementalType>() : nullptr;
    }
    return element;
}

int ScaleDamage(float multiplier, int damage) {
    const float product = multiplier * static_cast<float>(damage);
    if (std::isnan(product))
        return 0;
    // 2^31 is exact in float; converting anything at or beyond it would be undefined.
    constexpr float limit = 2147483648.0f;
    if (product >= limit)
        return std::numeric_limits<int>::max();
    if (product <= -limit)
        return std::numeric_limits<int>::min();
    return static_cast<int>(product);
}

} // namespace Tessivar::Battle
