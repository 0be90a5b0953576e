#include "action/ai/AIDecisionTimeInState.hpp"

#include "action/ai/AIBrain.hpp"
#include "engine/core/Random.hpp"

namespace TopDown {

void AIDecisionTimeInState::OnEnterState() {
    AIDecision::OnEnterState();
    chosenTime = afterTimeMax > afterTimeMin ? Engine::Random::Shared().Range(afterTimeMin, afterTimeMax)
                                             : afterTimeMin;
}

bool AIDecisionTimeInState::Decide() {
    AIBrain* runner = brain.Get();
    // Sums of float frame steps fall a hair short of round times.
    return runner && runner->TimeInThisState() >= chosenTime * (1.0f - 1e-6f);
}

} // namespace TopDown
