#pragma once

#include "action/health/DamageOnTouch.hpp"
#include "action/weapons/Weapon.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/LayerMaskCodec.hpp"
#include "engine/reflect/ContentRules.hpp"

#include <boost/describe.hpp>
#include <vector>

namespace TopDown {

/// A weapon that hurts what is in front of it ("TopDown.MeleeWeapon"): each use switches on a damage
/// area under the weapon `initialDelay` seconds after the use, for `activeDuration` seconds; each health
/// is hit at most once per use. Without an authored `damageArea`, one is made at creation: a child
/// "MeleeDamageArea" at `areaOffset` with a trigger sphere of `areaRadius` and the damage settings below.
class MeleeWeapon : public Weapon {
public:
    /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
    static std::vector<Engine::Reflect::ContentRule> ContentRules();
    Engine::Ref<DamageOnTouch> damageArea;
    Engine::Vector3 areaOffset{0, 0, 1};
    float areaRadius = 1;
    Engine::LayerMask targetLayerMask = Engine::LayerMask::None();
    int damageCaused = 10;
    float flickerDuration = 0.5f;
    float invincibilityDuration = 0.5f;
    float initialDelay = 0;
    float activeDuration = 0.25f;

    /// Whether the damage area is switched on now.
    bool AreaActive() const;

protected:
    void OnCreate() override;
    void WeaponUse() override;
    void OnTurnOff() override;
    void OnOwnerChanged() override;

private:
    Engine::Sequence Swing();
    void SetAreaActive(bool active);

    Engine::SequenceHandle swing;

    BOOST_DESCRIBE_CLASS(MeleeWeapon, (Weapon),
                         (damageArea, areaOffset, areaRadius, targetLayerMask, damageCaused, flickerDuration,
                          invincibilityDuration, initialDelay, activeDuration),
                         (), ())
};

} // namespace TopDown
