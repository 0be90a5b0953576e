#pragma once

#include "action/ai/AIDecision.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/LayerMaskCodec.hpp"

namespace TopDown {

/// Looks for a target around the brain's character ("TopDown.AIDecisionDetectTargetRadius"): the
/// nearest alive character (or health) whose solid collider on `targetLayerMask` is within `radius` and
/// in line of sight past the solid colliders on `obstacleLayerMask`. It becomes the brain's target and
/// the decision holds; when there is none, the target is cleared and the decision fails. The brain's own
/// character is never its target.
class AIDecisionDetectTargetRadius : public AIDecision {
public:
    /// How far around the character to look, in world units.
    float radius = 3;
    /// The layers of the colliders of possible targets.
    Engine::LayerMask targetLayerMask = Engine::LayerMask::None();
    /// The layers of the solid colliders that hide a target; none checks no line of sight.
    Engine::LayerMask obstacleLayerMask = Engine::LayerMask::None();

    /// Detects, sets or clears the brain's target, and says whether there is one.
    bool Decide() override;

    BOOST_DESCRIBE_CLASS(AIDecisionDetectTargetRadius, (AIDecision),
                         (radius, targetLayerMask, obstacleLayerMask), (), ())
};

} // namespace TopDown
