#pragma once

#include "action/character/CharacterAbility.hpp"
#include "action/character/MovementPilot.hpp"
#include "engine/reflect/ContentRules.hpp"

#include <boost/describe.hpp>
#include <memory>
#include <vector>

namespace TopDown {

/// Whether moving turns the character to face where it goes.
enum class MovementFacing { Keep, TurnToMovement };
BOOST_DESCRIBE_ENUM(MovementFacing, Keep, TurnToMovement)

/// Moves the character in the ground plane ("TopDown.CharacterMovement"), blocked by solid colliders and
/// sliding along them through the `Engine::CharacterMover` on the character's object (one is added at
/// creation when there is none). The input comes, in this order of precedence, from the movement's own
/// pilot, from the world's player pilot (player characters only), or from `SetMovement` calls (AI brains,
/// tests). Sets the movement state to idle, walking or running each frame, unless another ability has put
/// the character in a state of its own (dashing, attacking, ...).
class CharacterMovement : public CharacterAbility {
public:
    /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
    static std::vector<Engine::Reflect::ContentRule> ContentRules();
    /// Units per second at full input when walking and when running.
    float walkSpeed = 6;
    float runSpeed = 10;
    /// Input shorter than this counts as none.
    float idleThreshold = 0.05f;
    MovementFacing facing = MovementFacing::TurnToMovement;

    /// The input used while there is no pilot: x along world x, y along world z; longer than 1 is cut
    /// to 1. It stays until changed.
    void SetMovement(Engine::Vector2 input);
    void SetGait(Gait value) { gait = value; }
    /// Zero input; the character stops at its next frame.
    void StopMovement() { SetMovement({}); }
    /// A pilot of this character alone (null clears it).
    void SetPilot(std::shared_ptr<MovementPilot> value) { pilot = std::move(value); }

    /// The input used at the last frame (after the cut to length 1).
    Engine::Vector2 CurrentInput() const { return currentInput; }
    /// What the last frame's move actually did.
    Engine::Vector3 LastDisplacement() const { return lastDisplacement; }
    /// Whether a solid collider took away part of the last frame's move.
    bool LastMoveBlocked() const { return lastBlocked; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnCharacterDeath() override;
    void OnCharacterRespawn() override;

private:
    PilotInput ReadInput() const;

    std::shared_ptr<MovementPilot> pilot;
    Engine::Vector2 directInput;
    Gait gait = Gait::Walk;
    Engine::Vector2 currentInput;
    Engine::Vector3 lastDisplacement;
    bool lastBlocked = false;
    // The turn that faces `turnDirection`, kept because a character often goes the same way frame after
    // frame. The first `turnDirection` (zero) is never a movement.
    Engine::Vector3 turnDirection;
    Engine::Quaternion turn;

    BOOST_DESCRIBE_CLASS(CharacterMovement, (CharacterAbility), (walkSpeed, runSpeed, idleThreshold, facing),
                         (), ())
};

} // namespace TopDown
