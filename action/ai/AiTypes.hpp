#pragma once

namespace TopDown {

/// Registers the AI brain, the action and decision bases and the concrete actions and decisions
/// ("TopDown.AIBrain", "TopDown.AIActionMoveTowardsTarget", "TopDown.AIDecisionDetectTargetRadius", ...)
/// with their enumerations, and the weapon, character and health types they drive.
void RegisterAiTypes();

} // namespace TopDown
