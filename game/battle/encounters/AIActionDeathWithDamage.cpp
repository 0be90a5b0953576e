#include "game/battle/encounters/AIActionDeathWithDamage.hpp"

#include "action/ai/AIBrain.hpp"
#include "action/character/CharacterRegistry.hpp"
#include "action/health/Health.hpp"
#include "action/weapons/Weapon.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/media/Animator.hpp"
#include "game/battle/ElementalHealth.hpp"
#include "game/battle/encounters/WholeNumber.hpp"

#include <vector>

namespace Tessivar::Battle {

void AIActionDeathWithDamage::ReportMissing(const std::string& what) const {
    Engine::Log::Error("AIActionDeathWithDamage on '" + Owner().name + "': " + what);
}

void AIActionDeathWithDamage::Initialization() {
    _character = FindCharacter();
    if (!_character) {
        ReportMissing("no character on its object or above it");
        return;
    }
    if (!TargetHandleWeaponAbility)
        TargetHandleWeaponAbility = _character->FindAbility<TopDown::CharacterHandleWeapon>();
}

void AIActionDeathWithDamage::OnEnterState() {
    AIAction::OnEnterState();
    _shooting = true;
    _numberOfShoots = 0;
    const TopDown::CharacterHandleWeapon* slot = TargetHandleWeaponAbility.Get();
    TopDown::Weapon* weapon = slot ? slot->CurrentWeapon() : nullptr;
    _weaponAim = weapon ? weapon->Aim() : nullptr;
    // The count-down does not need the weapon; only holding its aim does.
    if (!weapon)
        ReportMissing("the enemy holds no weapon whose aim could be held");
}

void AIActionDeathWithDamage::OnUpdate() {
    const TopDown::CharacterHandleWeapon* slot = TargetHandleWeaponAbility.Get();
    if (!slot || !slot->CurrentWeapon() || !_shooting)
        return;
    if (TopDown::WeaponAim* aim = _weaponAim.Get())
        aim->SetCurrentAim(Engine::Vector3::Zero());
}

void AIActionDeathWithDamage::PerformAction() {
    if (_numberOfShoots != 0)
        return;
    _numberOfShoots = 1;
    StartSequence(DeathSequence());
}

void AIActionDeathWithDamage::OnExitState() {
    AIAction::OnExitState();
    if (TopDown::CharacterHandleWeapon* slot = TargetHandleWeaponAbility.Get())
        slot->ForceStop();
    _shooting = false;
}

Engine::Sequence AIActionDeathWithDamage::DeathSequence() {
    const TopDown::Character* character = _character.Get();
    Engine::Animator* animator =
        character ? character->Owner().GetComponentInChildren<Engine::Animator>(Engine::Include::Inactive)
                  : nullptr;
    if (animator)
        animator->SetTrigger(targetAnimationTrigger);
    else
        ReportMissing("the enemy has no animator for the trigger \"" + targetAnimationTrigger + "\"");
    if (Engine::ParticleSystem* warning = effectPrevDeath.Get()) {
        warning->Owner().SetActive(true);
        warning->SetPlaybackSpeed(0);
    } else {
        ReportMissing("no warning effect to show");
    }
    // 32-bit steps as authored: after 40 steps of 0.05 from 2 a hair above 0 is left, so the default
    // count-down takes 41 steps.
    float timeLeft = timeDeathDelay;
    while (timeLeft > 0) {
        co_await Engine::Wait::Seconds(CountDownStep);
        timeLeft -= CountDownStep;
        if (Engine::ParticleSystem* warning = effectPrevDeath.Get())
            warning->SetPlaybackSpeed((timeDeathDelay - timeLeft) * WarningSpeedFactor);
    }
    Die();
}

void AIActionDeathWithDamage::Die() {
    // Killing may deactivate the enemy, this action's object with it: everything below runs on regardless.
    if (const TopDown::CharacterHandleWeapon* slot = TargetHandleWeaponAbility.Get()) {
        if (auto* health = slot->Owner().GetComponent<TopDown::Health>()) {
            health->SetHealth(0);
            health->Kill();
        } else {
            ReportMissing("the weapon slot's object has no health to kill");
        }
    } else {
        ReportMissing("no weapon slot, whose object carries the health to kill");
    }
    const TopDown::Character* character = _character.Get();
    if (const Engine::GameObject* effect = effectOnDeath.Get(); effect && character) {
        Engine::GameObject& blast = GetWorld().Instantiate(*effect, {.parent = character->Owner().Parent()});
        blast.transform.SetLocalPosition(character->Owner().transform.LocalPosition());
    } else if (!effect) {
        ReportMissing("no explosion effect to create");
    }
    Explode();
    if (TopDown::AIBrain* owningBrain = Brain()) {
        owningBrain->brainActive = false;
        owningBrain->Owner().SetActive(false);
        owningBrain->SetEnabled(false);
    }
}

void AIActionDeathWithDamage::Explode() {
    const Engine::Vector3 centre = Owner().transform.Position();
    const TopDown::Character* self = _character.Get();
    Engine::GameObject& instigator = self ? self->Owner() : Owner();
    const int hit = TruncateToInt(damage);
    // Every active character in range as it stands now, collider or not; handles, as a victim's death may
    // take others with it.
    const std::vector<Engine::Ref<TopDown::Character>> characters =
        GetWorld().Service<TopDown::CharacterRegistry>().Within(centre, radius);
    for (const auto& ref : characters) {
        TopDown::Character* character = ref.Get();
        if (!character)
            continue;
        if (auto* health = character->Owner().GetComponent<ElementalHealth>())
            health->Damage(hit, &instigator, 0.1f, 0, Engine::Vector3::Zero());
        else
            ReportMissing("the character '" + character->Owner().name +
                          "' in the blast has no ElementalHealth");
    }
}

} // namespace Tessivar::Battle
