#pragma once

#include "action/ai/AIDecision.hpp"

namespace TopDown {

/// Holds when the brain has no living target ("TopDown.AIDecisionTargetDead"): no target, one that was
/// destroyed or made inactive, or one whose character or health is dead.
class AIDecisionTargetDead : public AIDecision {
public:
    bool Decide() override;

    BOOST_DESCRIBE_CLASS(AIDecisionTargetDead, (AIDecision), (), (), ())
};

} // namespace TopDown
