#pragma once

#include "action/ai/AIAction.hpp"
#include "action/character/Character.hpp"
#include "action/weapons/CharacterHandleWeapon.hpp"
#include "action/weapons/WeaponAim.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/media/ParticleSystem.hpp"

#include <boost/describe.hpp>
#include <cstdint>
#include <string>

namespace Tessivar::Battle {

/// The exploding enemy's attack, as an AI action: on entering its state the enemy starts a visible
/// count-down, then dies on the spot and hurts every character within `radius`, friend or foe, through
/// the elemental damage with itself as the instigator.
class AIActionDeathWithDamage : public TopDown::AIAction {
public:
    /// The step of the count-down in seconds, and the factor of the warning effect's speed-up.
    static constexpr float CountDownStep = 0.05f;
    static constexpr float WarningSpeedFactor = 10;

    /// Explosion radius in world units; a character exactly this far away is spared.
    float radius = 10;
    /// Raw damage for each character in the radius, before elemental scaling (cut to a whole number).
    float damage = 10;
    /// Explosion effect template, created where the enemy dies.
    Engine::Ref<Engine::GameObject> effectOnDeath;
    /// Warning effect shown, ever faster, during the count-down.
    Engine::Ref<Engine::ParticleSystem> effectPrevDeath;
    /// The enemy's weapon slot; its object also carries the enemy's health. The character's own slot
    /// when empty at initialisation.
    Engine::Ref<TopDown::CharacterHandleWeapon> TargetHandleWeaponAbility;
    /// Length of the count-down in seconds.
    float timeDeathDelay = 2;
    /// Animator trigger fired when the count-down starts.
    std::string targetAnimationTrigger = "Attack";

    /// Finds the enemy's character and, if not authored, its weapon slot.
    void Initialization() override;
    /// Arms the action: the weapon's aim is held at zero and the next perform starts one count-down.
    void OnEnterState() override;
    /// Starts the count-down on the first perform after entering the state.
    void PerformAction() override;
    /// Stops the weapon; a count-down already running goes on.
    void OnExitState() override;
    /// Damages every active character closer than `radius` to the action's position, found through the
    /// colliders on its own object (every fighter has one) as the physics last placed them.
    void Explode();

protected:
    /// Keeps the weapon from aiming while the state is active.
    void OnUpdate() override;

    /// The enemy: the nearest character on the action's object or above it.
    Engine::Ref<TopDown::Character> _character;
    /// The aim on the current weapon's object, taken on entering the state.
    Engine::Ref<TopDown::WeaponAim> _weaponAim;
    /// Count-downs started since the state was entered.
    std::int32_t _numberOfShoots = 0;
    /// Whether the action's state is active.
    bool _shooting = false;

private:
    Engine::Sequence DeathSequence();
    void Die();
    void ReportMissing(const std::string& what) const;

    BOOST_DESCRIBE_CLASS(AIActionDeathWithDamage, (TopDown::AIAction),
                         (radius, damage, effectOnDeath, effectPrevDeath, TargetHandleWeaponAbility,
                          timeDeathDelay, targetAnimationTrigger),
                         (_character, _weaponAim, _numberOfShoots, _shooting), ())
};

} // namespace Tessivar::Battle
