#include "game/battle/ElementalWeaponSwitcher.hpp"

#include "action/weapons/WeaponAim.hpp"
#include "action/weapons/WeaponAutoAim3D.hpp"
#include "engine/core/GameObject.hpp"
#include "game/battle/PlayerAutoAttack.hpp"

#include <fmt/format.h>

namespace Tessivar::Battle {

std::string ElementalWeaponSwitcher::WeaponId(std::size_t index) {
    return fmt::format("Weapon_{0}", index);
}

void ElementalWeaponSwitcher::OnStart() {
    handleWeapons.clear();
    for (auto* slot : Owner().GetComponents<TopDown::CharacterHandleWeapon>())
        handleWeapons.emplace_back(slot);
    SwitchWeapon();
}

void ElementalWeaponSwitcher::SwitchWeapon() {
    const CharacterElementalType& chooser = character.Value();
    const WeaponByType* entry = nullptr;
    for (const auto& candidate : weapons)
        if (candidate.Type() == chooser.Type) {
            entry = &candidate;
            break;
        }
    if (!entry)
        return;

    for (const auto& slot : handleWeapons)
        if (slot)
            slot->SetEnabled(false);

    // The authored order decides, not the highest level: each slot takes the next eligible entry.
    std::size_t i = 0;
    for (const auto& byLevel : entry->Weapons()) {
        if (i >= handleWeapons.size())
            break;
        if (byLevel.level > chooser.Level)
            continue;
        TopDown::CharacterHandleWeapon& slot = handleWeapons[i].Value();
        slot.SetEnabled(true);
        slot.initialWeapon = byLevel.weapon;
        slot.ChangeWeapon(byLevel.weapon.Get(), WeaponId(i), TopDown::ComboFlag::Off);
        ++i;
    }
}

std::vector<Engine::Reflect::ContentRule> ElementalWeaponSwitcher::ContentRules() {
    using Engine::Reflect::Carries;
    return {Carries<TopDown::WeaponAim>("weapons/*/weapons/*/weapon", "the weapons it equips"),
            Carries<TopDown::WeaponAutoAim3D>(
                "weapons/*/weapons/*/weapon",
                "the weapons of an auto attack, which fires only at what their auto-aim locks on")
                .Beside<PlayerAutoAttack>()};
}

} // namespace Tessivar::Battle
