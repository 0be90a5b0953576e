#include "action/ai/AIWeaponSlot.hpp"

#include "action/character/Character.hpp"
#include "action/weapons/CharacterHandleWeapon.hpp"
#include "action/weapons/WeaponAim.hpp"

namespace TopDown {

void FindWeaponSlot(Engine::Ref<CharacterHandleWeapon>& slot, const Character* character) {
    if (!slot && character)
        slot = character->FindAbility<CharacterHandleWeapon>();
}

void AimWeaponSlotAt(CharacterHandleWeapon& slot, const Engine::GameObject& target) {
    if (WeaponAim* aim = slot.WeaponAimComponent())
        aim->AimAt(target.transform.Position());
}

} // namespace TopDown
