#include "action/ai/AIActionAimAtTarget.hpp"

#include "action/ai/AIWeaponSlot.hpp"
#include "action/weapons/CharacterHandleWeapon.hpp"

namespace TopDown {

void AIActionAimAtTarget::Initialization() {
    FindWeaponSlot(targetHandleWeaponAbility, FindCharacter());
}

void AIActionAimAtTarget::PerformAction() {
    CharacterHandleWeapon* slot = targetHandleWeaponAbility.Get();
    Engine::GameObject* target = Target();
    if (slot && target)
        AimWeaponSlotAt(*slot, *target);
}

} // namespace TopDown
