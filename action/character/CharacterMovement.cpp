#include "action/character/CharacterMovement.hpp"

#include "action/character/Character.hpp"
#include "action/character/PilotService.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/CharacterMover.hpp"

#include <cstring>

namespace TopDown {

namespace {
Engine::Vector2 CutToUnit(Engine::Vector2 v) {
    const float length = v.Length();
    return length > 1 ? v * (1 / length) : v;
}

bool IsLocomotion(MovementStates state) {
    return state == MovementStates::Idle || state == MovementStates::Walking ||
           state == MovementStates::Running || state == MovementStates::Null;
}
} // namespace

void CharacterMovement::OnCreate() {
    if (!Owner().GetComponent<Engine::CharacterMover>())
        Owner().AddComponent<Engine::CharacterMover>();
}

void CharacterMovement::SetMovement(Engine::Vector2 input) {
    directInput = CutToUnit(input);
}

PilotInput CharacterMovement::ReadInput() const {
    Character* character = OwnerCharacter();
    MovementPilot* source = pilot.get();
    if (!source && character && character->characterType == CharacterType::Player)
        if (auto* service = GetWorld().FindService<PilotService>())
            source = service->PlayerPilot();
    if (source && character)
        return source->Read(*character);
    return {directInput, gait};
}

void CharacterMovement::OnUpdate() {
    lastDisplacement = {};
    lastBlocked = false;
    if (!AbilityAuthorized()) {
        currentInput = {};
        return;
    }
    const PilotInput input = ReadInput();
    currentInput = CutToUnit(input.movement);
    const bool moving = currentInput.Length() >= idleThreshold && currentInput.Length() > 0;
    const float speed = input.gait == Gait::Run ? runSpeed : walkSpeed;
    const float delta = GetWorld().Time().deltaTime;
    if (moving && delta > 0) {
        const Engine::Vector3 direction{currentInput.x, 0, currentInput.y};
        Engine::MoveResult result =
            Owner().GetComponent<Engine::CharacterMover>()->Move(direction * (speed * delta));
        lastDisplacement = result.moved;
        lastBlocked = result.blocked;
        if (facing == MovementFacing::TurnToMovement) {
            // Compared bit for bit: a zero of another sign may turn differently.
            if (std::memcmp(&turnDirection, &direction, sizeof direction) != 0) {
                turn = Engine::Quaternion::LookRotation(direction.Normalized());
                turnDirection = direction;
            }
            Owner().transform.SetRotation(turn);
        }
    }
    Character* character = OwnerCharacter();
    // Paused frames (no time) leave the state as it was.
    if (!character || delta <= 0 || !IsLocomotion(character->MovementState().CurrentState()))
        return;
    character->MovementState().ChangeState(!moving                   ? MovementStates::Idle
                                           : input.gait == Gait::Run ? MovementStates::Running
                                                                     : MovementStates::Walking);
}

void CharacterMovement::OnCharacterDeath() {
    directInput = {};
    currentInput = {};
    lastDisplacement = {};
}

void CharacterMovement::OnCharacterRespawn() {
    directInput = {};
}

std::vector<Engine::Reflect::ContentRule> CharacterMovement::ContentRules() {
    return {Engine::Reflect::Above("walkSpeed", 0), Engine::Reflect::Above("runSpeed", 0)};
}

} // namespace TopDown
