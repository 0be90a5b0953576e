#include "action/weapons/CharacterHandleWeapon.hpp"

#include "action/weapons/Weapon.hpp"
#include "action/weapons/WeaponAim.hpp"
#include "engine/core/World.hpp"

namespace TopDown {

void CharacterHandleWeapon::OnStart() {
    // Another component (a weapon switcher) may have equipped the slot first; that choice stands.
    if (!currentWeapon && initialWeapon)
        ChangeWeapon(initialWeapon.Get(), initialWeapon->weaponName);
}

void CharacterHandleWeapon::ChangeWeapon(Weapon* newWeapon, std::string weaponID, ComboFlag combo) {
    if (Weapon* previous = currentWeapon.Get()) {
        previous->TurnWeaponOff();
        if (combo == ComboFlag::On)
            previous->Owner().SetActive(false);
        else
            GetWorld().Destroy(previous->Owner());
        currentWeapon = nullptr;
    }
    if (newWeapon) {
        Engine::GameObject* attachment = weaponAttachment ? weaponAttachment.Get() : &Owner();
        const std::string name = newWeapon->Owner().name;
        Engine::GameObject& copy =
            GetWorld().Instantiate(newWeapon->Owner(), {attachment, attachment->transform.Position(),
                                                        attachment->transform.Rotation()});
        copy.name = name;
        Weapon* weapon = copy.GetComponent<Weapon>();
        if (weapon) {
            weapon->SetWeaponID(std::move(weaponID));
            weapon->SetOwner(OwnerCharacter(), this);
            currentWeapon = weapon;
        }
    }
    OnWeaponChange.Invoke();
}

WeaponAim* CharacterHandleWeapon::WeaponAimComponent() const {
    const Weapon* weapon = currentWeapon.Get();
    return weapon ? weapon->Aim() : nullptr;
}

void CharacterHandleWeapon::ShootStart() {
    if (!AbilityAuthorized())
        return;
    if (Weapon* weapon = currentWeapon.Get())
        weapon->WeaponInputStart();
}

void CharacterHandleWeapon::ShootStop() {
    if (Weapon* weapon = currentWeapon.Get())
        weapon->WeaponInputStop();
}

void CharacterHandleWeapon::ForceStop() {
    if (Weapon* weapon = currentWeapon.Get())
        weapon->TurnWeaponOff();
}

void CharacterHandleWeapon::OnDisable() {
    ShootStop();
}

void CharacterHandleWeapon::OnCharacterDeath() {
    ForceStop();
}

} // namespace TopDown
