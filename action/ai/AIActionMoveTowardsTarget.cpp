#include "action/ai/AIActionMoveTowardsTarget.hpp"

#include "action/character/Character.hpp"
#include "action/character/CharacterMovement.hpp"

namespace TopDown {

void AIActionMoveTowardsTarget::Initialization() {
    character = FindCharacter();
    movement = character ? character->FindAbility<CharacterMovement>() : nullptr;
}

void AIActionMoveTowardsTarget::PerformAction() {
    CharacterMovement* mover = movement.Get();
    Character* self = character.Get();
    if (!mover || !self)
        return;
    Engine::GameObject* target = Target();
    if (!target) {
        mover->StopMovement();
        return;
    }
    Engine::Vector3 toTarget = target->transform.Position() - self->Owner().transform.Position();
    toTarget.y = 0;
    if (toTarget.Length() <= minimumDistance) {
        mover->StopMovement();
        return;
    }
    const Engine::Vector3 direction = toTarget.Normalized();
    mover->SetMovement({direction.x, direction.z});
}

void AIActionMoveTowardsTarget::OnExitState() {
    AIAction::OnExitState();
    if (CharacterMovement* mover = movement.Get())
        mover->StopMovement();
}

} // namespace TopDown
