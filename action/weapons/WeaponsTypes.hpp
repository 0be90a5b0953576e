#pragma once

namespace TopDown {

/// Registers the weapon components and their enumerations ("TopDown.Weapon", "TopDown.ProjectileWeapon",
/// "TopDown.MeleeWeapon", "TopDown.Projectile", "TopDown.WeaponAim", "TopDown.WeaponAutoAim3D",
/// "TopDown.CharacterHandleWeapon", ...), and the character and health types they build on.
void RegisterWeaponsTypes();

} // namespace TopDown
