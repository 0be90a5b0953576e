#pragma once

#include "action/ai/AIDecision.hpp"

#include <boost/describe.hpp>

namespace TopDown {

/// How a measured distance is compared with the authored one.
enum class DistanceComparison { LowerThan, LowerOrEqual, GreaterOrEqual, GreaterThan };
BOOST_DESCRIBE_ENUM(DistanceComparison, LowerThan, LowerOrEqual, GreaterOrEqual, GreaterThan)

/// Compares the ground-plane distance between the brain's character and its target with `distance`
/// ("TopDown.AIDecisionDistanceToTarget"); without a target the decision fails.
class AIDecisionDistanceToTarget : public AIDecision {
public:
    /// How the measured distance must compare with `distance` for the decision to hold.
    DistanceComparison comparisonMode = DistanceComparison::LowerThan;
    /// The distance compared with, in world units.
    float distance = 1;

    bool Decide() override;

    BOOST_DESCRIBE_CLASS(AIDecisionDistanceToTarget, (AIDecision), (comparisonMode, distance), (), ())
};

} // namespace TopDown
