#include "game/battle/PlayerAutoAttack.hpp"

#include "action/weapons/WeaponAim.hpp"
#include "engine/core/GameObject.hpp"

namespace Tessivar {

void PlayerAutoAttack::OnCreate() {
    weapons.clear();
    for (auto* slot : Owner().GetComponents<TopDown::CharacterHandleWeapon>())
        weapons.emplace_back(slot);
}

void PlayerAutoAttack::OnUpdate() {
    for (const auto& ref : weapons) {
        TopDown::CharacterHandleWeapon* slot = ref.Get();
        TopDown::WeaponAim* aim = slot ? slot->WeaponAimComponent() : nullptr;
        if (!aim)
            return;
        autoAim = aim->Owner().GetComponent<TopDown::WeaponAutoAim3D>();
        const TopDown::WeaponAutoAim3D* current = autoAim.Get();
        if (!current)
            continue;
        const Engine::GameObject* target = current->Target();
        // Only ever presses: the weapon's own timing decides whether a shot leaves.
        if (target && target->ActiveSelf())
            slot->ShootStart();
    }
}

} // namespace Tessivar
