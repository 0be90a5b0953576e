#include "action/ai/AiTypes.hpp"

#include "action/ai/AIActionAimAtTarget.hpp"
#include "action/ai/AIActionDoNothing.hpp"
#include "action/ai/AIActionMoveTowardsTarget.hpp"
#include "action/ai/AIActionShootAtTarget.hpp"
#include "action/ai/AIBrain.hpp"
#include "action/ai/AIDecisionDetectTargetRadius.hpp"
#include "action/ai/AIDecisionDistanceToTarget.hpp"
#include "action/ai/AIDecisionTargetDead.hpp"
#include "action/ai/AIDecisionTimeInState.hpp"
#include "action/weapons/WeaponsTypes.hpp"
#include "engine/reflect/Describe.hpp"

namespace TopDown {

void RegisterAiTypes() {
    using Engine::Reflect::RegisterClass;
    using Engine::Reflect::RegisterEnum;
    RegisterWeaponsTypes();
    RegisterEnum<AimAtTarget>("TopDown.AimAtTarget");
    RegisterEnum<DistanceComparison>("TopDown.DistanceComparison");
    RegisterClass<AIBrain>("TopDown.AIBrain");
    RegisterClass<AIAction>("TopDown.AIAction");
    RegisterClass<AIDecision>("TopDown.AIDecision");
    RegisterClass<AIActionDoNothing>("TopDown.AIActionDoNothing");
    RegisterClass<AIActionMoveTowardsTarget>("TopDown.AIActionMoveTowardsTarget");
    RegisterClass<AIActionAimAtTarget>("TopDown.AIActionAimAtTarget");
    RegisterClass<AIActionShootAtTarget>("TopDown.AIActionShootAtTarget");
    RegisterClass<AIDecisionDetectTargetRadius>("TopDown.AIDecisionDetectTargetRadius");
    RegisterClass<AIDecisionDistanceToTarget>("TopDown.AIDecisionDistanceToTarget");
    RegisterClass<AIDecisionTimeInState>("TopDown.AIDecisionTimeInState");
    RegisterClass<AIDecisionTargetDead>("TopDown.AIDecisionTargetDead");
}

} // namespace TopDown
