#pragma once

#include "action/ai/AIAction.hpp"
#include "action/character/Character.hpp"
#include "action/character/CharacterMovement.hpp"

namespace TopDown {

/// Walks the character towards the brain's target ("TopDown.AIActionMoveTowardsTarget") through its
/// movement ability, stopping once within `minimumDistance` (in the ground plane) and when there is no
/// target; leaving the state stops the character.
class AIActionMoveTowardsTarget : public AIAction {
public:
    /// Closer than this the character stands still.
    float minimumDistance = 1;

    void Initialization() override;
    void PerformAction() override;
    void OnExitState() override;

private:
    Engine::Ref<Character> character;
    Engine::Ref<CharacterMovement> movement;

    BOOST_DESCRIBE_CLASS(AIActionMoveTowardsTarget, (AIAction), (minimumDistance), (), ())
};

} // namespace TopDown
