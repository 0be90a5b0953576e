#pragma once

#include "action/ai/AIDecision.hpp"

namespace TopDown {

/// Holds once the brain has been in the current state long enough ("TopDown.AIDecisionTimeInState"):
/// each entry into the state draws the time from `afterTimeMin` to `afterTimeMax` seconds of game time
/// (equal bounds give a fixed time).
class AIDecisionTimeInState : public AIDecision {
public:
    /// The bounds of the time in the state, in seconds of game time.
    float afterTimeMin = 2;
    float afterTimeMax = 2;

    /// Draws this entry's time.
    void OnEnterState() override;
    bool Decide() override;
    /// The time drawn at the last entry.
    float ChosenTime() const { return chosenTime; }

private:
    float chosenTime = 0;

    BOOST_DESCRIBE_CLASS(AIDecisionTimeInState, (AIDecision), (afterTimeMin, afterTimeMax), (), ())
};

} // namespace TopDown
