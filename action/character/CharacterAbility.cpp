#include "action/character/CharacterAbility.hpp"

#include "action/character/Character.hpp"

namespace TopDown {

Character* CharacterAbility::OwnerCharacter() const {
    if (!ownerCharacter)
        ownerCharacter = Owner().GetComponentInParent<Character>(Engine::Include::Inactive);
    return ownerCharacter.Get();
}

bool CharacterAbility::AbilityAuthorized() const {
    if (!abilityPermitted || !IsActiveAndEnabled())
        return false;
    const Character* holder = OwnerCharacter();
    return !holder || !holder->IsDead();
}

} // namespace TopDown
