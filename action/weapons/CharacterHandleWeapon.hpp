#pragma once

#include "action/character/CharacterAbility.hpp"
#include "action/weapons/Weapon.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"

#include <boost/describe.hpp>
#include <string>

namespace TopDown {

class WeaponAim;

/// Whether a weapon change is a step of a combo (which keeps the weapons it swaps between).
enum class ComboFlag {
    Off, ///< the previous weapon is turned off and destroyed
    On,  ///< the previous weapon is turned off and deactivated, but kept
};
BOOST_DESCRIBE_ENUM(ComboFlag, Off, On)

/// A weapon slot of a character ("TopDown.CharacterHandleWeapon"): equips weapons from templates, and
/// passes the trigger to the current weapon while the ability is authorised. When first active with no
/// weapon yet it equips `initialWeapon` (under the weapon ID of its `weaponName`). Death force-stops the
/// weapon; disabling the slot releases the trigger. Several slots may sit on one character.
class CharacterHandleWeapon : public CharacterAbility {
public:
    /// A weapon template (its root's `Weapon`) to equip when first active.
    Engine::Ref<Weapon> initialWeapon;
    /// Where equipped weapons are placed; the slot's own object when empty.
    Engine::Ref<Engine::GameObject> weaponAttachment;

    /// Equips a copy of the template `newWeapon` (null: just removes the current weapon) under
    /// `weaponID`, named like the template, owned by this slot's character.
    void ChangeWeapon(Weapon* newWeapon, std::string weaponID, ComboFlag combo = ComboFlag::Off);
    /// The equipped weapon, or null.
    Weapon* CurrentWeapon() const { return currentWeapon.Get(); }
    /// The aim component of the equipped weapon, or null.
    WeaponAim* WeaponAimComponent() const;

    /// Presses the current weapon's trigger (nothing while not authorised or without a weapon).
    void ShootStart();
    /// Releases it.
    void ShootStop();
    /// Turns the current weapon off at once.
    void ForceStop();

    /// Raised after every weapon change.
    Engine::Event<> OnWeaponChange;

protected:
    void OnStart() override;
    void OnDisable() override;
    void OnCharacterDeath() override;

private:
    Engine::Ref<Weapon> currentWeapon;

    BOOST_DESCRIBE_CLASS(CharacterHandleWeapon, (CharacterAbility), (initialWeapon, weaponAttachment), (), ())
};

} // namespace TopDown
