#include "game/battle/CharacterElementalType.hpp"

#include "action/weapons/CharacterHandleWeapon.hpp"
#include "engine/core/GameObject.hpp"
#include "game/data/DependencyContainer.hpp"

#include <vector>

namespace Tessivar::Battle {

void CharacterElementalType::OnCreate() {
    if (Type == Configs::EElementType::None)
        Type = Common::DependencyContainer::Instance().LevelType();
}

void CharacterElementalType::OnStart() {
    SetWeapon();
}

void CharacterElementalType::SetWeapon() {
    StartSequence(MarkWeapons());
}

Engine::Sequence CharacterElementalType::MarkWeapons() {
    std::vector<Engine::Ref<TopDown::CharacterHandleWeapon>> slots;
    for (auto* slot : Owner().GetComponents<TopDown::CharacterHandleWeapon>())
        slots.emplace_back(slot);
    for (const auto& slot : slots) {
        // A slot that never gets a weapon holds the run here for good, as the later slots wait behind it.
        while (!slot || !slot->CurrentWeapon())
            co_await Engine::Wait::Frame();
        auto& copy = slot->CurrentWeapon()->Owner().AddComponent<CharacterElementalType>();
        copy.Type = Type;
        copy.Level = Level;
    }
}

} // namespace Tessivar::Battle
