#include "action/ai/AIDecisionDistanceToTarget.hpp"

#include "action/ai/AIBrain.hpp"
#include "action/ai/AITargetQueries.hpp"

namespace TopDown {

bool AIDecisionDistanceToTarget::Decide() {
    AIBrain* runner = brain.Get();
    Engine::GameObject* target = Target();
    if (!runner || !target)
        return false;
    const float measured = GroundDistance(runner->Body(), *target);
    switch (comparisonMode) {
    case DistanceComparison::LowerThan:
        return measured < distance;
    case DistanceComparison::LowerOrEqual:
        return measured <= distance;
    case DistanceComparison::GreaterOrEqual:
        return measured >= distance;
    case DistanceComparison::GreaterThan:
        return measured > distance;
    }
    return false;
}

} // namespace TopDown
