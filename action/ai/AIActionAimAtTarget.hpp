#pragma once

#include "action/ai/AIAction.hpp"
#include "action/weapons/CharacterHandleWeapon.hpp"

namespace TopDown {

/// Points the current weapon of a weapon slot at the brain's target ("TopDown.AIActionAimAtTarget").
/// The slot is the authored one, else the character's first.
class AIActionAimAtTarget : public AIAction {
public:
    /// The slot whose weapon is aimed; the character's first when empty.
    Engine::Ref<CharacterHandleWeapon> targetHandleWeaponAbility;

    void Initialization() override;
    void PerformAction() override;

    BOOST_DESCRIBE_CLASS(AIActionAimAtTarget, (AIAction), (targetHandleWeaponAbility), (), ())
};

} // namespace TopDown
