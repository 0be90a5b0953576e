#include "action/ai/AIActionShootAtTarget.hpp"

#include "action/ai/AIWeaponSlot.hpp"
#include "action/weapons/CharacterHandleWeapon.hpp"

namespace TopDown {

void AIActionShootAtTarget::Initialization() {
    FindWeaponSlot(targetHandleWeaponAbility, FindCharacter());
}

void AIActionShootAtTarget::PerformAction() {
    CharacterHandleWeapon* slot = targetHandleWeaponAbility.Get();
    if (!slot)
        return;
    Engine::GameObject* target = Target();
    if (!target || !target->ActiveInHierarchy()) {
        slot->ShootStop();
        return;
    }
    if (aimAtTarget == AimAtTarget::Yes)
        AimWeaponSlotAt(*slot, *target);
    slot->ShootStart();
}

void AIActionShootAtTarget::OnExitState() {
    AIAction::OnExitState();
    if (CharacterHandleWeapon* slot = targetHandleWeaponAbility.Get())
        slot->ShootStop();
}

} // namespace TopDown
