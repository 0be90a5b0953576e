#pragma once

#include "action/ai/AIAction.hpp"
#include "action/weapons/CharacterHandleWeapon.hpp"

#include <boost/describe.hpp>

namespace TopDown {

/// Whether shooting also points the weapon at the target.
enum class AimAtTarget { No, Yes };
BOOST_DESCRIBE_ENUM(AimAtTarget, No, Yes)

/// Holds a weapon slot's trigger while the brain has a target ("TopDown.AIActionShootAtTarget"), aiming
/// at it first unless told not to; without a target, and on leaving the state, the trigger is released.
/// The weapon decides when a use leaves (its time between uses). The slot is the authored one, else the
/// character's first.
class AIActionShootAtTarget : public AIAction {
public:
    /// The slot whose trigger is held; the character's first when empty.
    Engine::Ref<CharacterHandleWeapon> targetHandleWeaponAbility;
    /// Whether each perform points the weapon at the target before pressing the trigger.
    AimAtTarget aimAtTarget = AimAtTarget::Yes;

    void Initialization() override;
    void PerformAction() override;
    void OnExitState() override;

    BOOST_DESCRIBE_CLASS(AIActionShootAtTarget, (AIAction), (targetHandleWeaponAbility, aimAtTarget), (), ())
};

} // namespace TopDown
