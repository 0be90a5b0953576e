#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace TopDown {

class Character;
class CharacterHandleWeapon;

/// Shared by the weapon actions: an empty slot becomes the character's first weapon-handling ability.
void FindWeaponSlot(Engine::Ref<CharacterHandleWeapon>& slot, const Character* character);
/// Points the slot's current weapon at the target's position (nothing without a weapon aim).
void AimWeaponSlotAt(CharacterHandleWeapon& slot, const Engine::GameObject& target);

} // namespace TopDown
