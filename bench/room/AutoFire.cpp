#include "bench/room/AutoFire.hpp"

#include "action/character/Character.hpp"
#include "action/weapons/CharacterHandleWeapon.hpp"
#include "action/weapons/Weapon.hpp"
#include "action/weapons/WeaponAutoAim3D.hpp"

namespace Bench {

void AutoFire::OnUpdate() {
    auto* character = Owner().GetComponent<TopDown::Character>();
    auto* slot = character ? character->FindAbility<TopDown::CharacterHandleWeapon>() : nullptr;
    if (!slot)
        return;
    TopDown::Weapon* weapon = slot->CurrentWeapon();
    auto* autoAim = weapon ? weapon->Owner().GetComponent<TopDown::WeaponAutoAim3D>() : nullptr;
    if (autoAim && autoAim->Target())
        slot->ShootStart();
    else
        slot->ShootStop();
}

} // namespace Bench
