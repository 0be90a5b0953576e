#include "action/weapons/WeaponsTypes.hpp"

#include "action/character/CharacterTypes.hpp"
#include "action/weapons/CharacterHandleWeapon.hpp"
#include "action/weapons/MeleeWeapon.hpp"
#include "action/weapons/Projectile.hpp"
#include "action/weapons/ProjectileWeapon.hpp"
#include "action/weapons/WeaponAim.hpp"
#include "action/weapons/WeaponAutoAim3D.hpp"
#include "engine/reflect/Describe.hpp"

namespace TopDown {

void RegisterWeaponsTypes() {
    using Engine::Reflect::RegisterClass;
    using Engine::Reflect::RegisterEnum;
    RegisterCharacterTypes();
    RegisterEnum<TriggerMode>("TopDown.TriggerMode");
    RegisterEnum<ComboFlag>("TopDown.ComboFlag");
    RegisterClass<Weapon>("TopDown.Weapon");
    RegisterClass<ProjectileWeapon>("TopDown.ProjectileWeapon");
    RegisterClass<MeleeWeapon>("TopDown.MeleeWeapon");
    RegisterClass<Projectile>("TopDown.Projectile");
    RegisterClass<WeaponAim>("TopDown.WeaponAim");
    RegisterClass<WeaponAutoAim3D>("TopDown.WeaponAutoAim3D");
    RegisterClass<CharacterHandleWeapon>("TopDown.CharacterHandleWeapon");
}

} // namespace TopDown
