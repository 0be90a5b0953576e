#pragma once

#include "action/character/CharacterStates.hpp"
#include "action/character/StateMachine.hpp"
#include "action/health/HealthListener.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

#include <boost/describe.hpp>
#include <string>
#include <vector>

namespace TopDown {

class CharacterAbility;
class Health;

/// Who drives a character: the player's input or an AI brain.
enum class CharacterType { Player, AI };
BOOST_DESCRIBE_ENUM(CharacterType, Player, AI)

/// The way a character faces when it is placed.
enum class FacingDirection { West, East, North, South };
BOOST_DESCRIBE_ENUM(FacingDirection, West, East, North, South)

/// The unit vector of a facing in the ground plane (North is +z, East is +x).
Engine::Vector3 FacingVector(FacingDirection facing);

/// A fighting character ("TopDown.Character"): its type, its movement and condition states, the
/// abilities on its object and below it, and death and respawn. It dies when the health on its own object
/// dies: its condition becomes dead, its abilities stop and refuse to act, and a player character raises
/// `CharacterEvents::PlayerDeath`. AI brains check `IsDead()` or listen to `OnDeath`.
class Character : public Engine::Component, public HealthListener {
public:
    /// Player characters read the player pilot; AI characters are moved by their brain.
    CharacterType characterType = CharacterType::AI;
    /// Names the player a player character belongs to.
    std::string playerID = "Player1";

    /// What the character is doing (idle, walking, ...); abilities change it.
    StateMachine<MovementStates>& MovementState() { return movementState; }
    const StateMachine<MovementStates>& MovementState() const { return movementState; }
    /// Normal or dead; changed only by death and respawn.
    const StateMachine<CharacterConditions>& ConditionState() const { return conditionState; }
    bool IsDead() const { return conditionState.CurrentState() == CharacterConditions::Dead; }

    /// The health on the character's own object, or null.
    Health* CharacterHealth() const;
    /// The abilities of this character: on its object and its descendants (inactive ones too), in
    /// hierarchy order, leaving out those that belong to a character further down.
    std::vector<CharacterAbility*> Abilities() const;
    /// The first ability of type T, or null.
    template <class T> T* FindAbility() const {
        for (CharacterAbility* ability : Abilities())
            if (auto* t = dynamic_cast<T*>(ability))
                return t;
        return nullptr;
    }
    /// Every ability of type T, in hierarchy order.
    template <class T> std::vector<T*> FindAbilities() const {
        std::vector<T*> out;
        for (CharacterAbility* ability : Abilities())
            if (auto* t = dynamic_cast<T*>(ability))
                out.push_back(t);
        return out;
    }

    /// Brings the character back at `spawnPoint`'s position (read before anything moves, so the
    /// character's own transform respawns it in place) facing `facing`: activates its object, resets its
    /// health to the maximum, its condition to normal and its movement to idle, and lets its abilities act
    /// again.
    void RespawnAt(const Engine::Transform& spawnPoint, FacingDirection facing);
    void RespawnAt(Engine::Vector3 position, FacingDirection facing);
    /// The facing the character was last placed with.
    FacingDirection Facing() const { return facing; }

    /// Raised when the character has died (after its abilities stopped).
    Engine::Event<> OnDeath;
    /// Raised when the character has been respawned.
    Engine::Event<> OnRespawn;

    /// The health on the character's object died: the character dies with it.
    void OnHealthDeath(Health& health) override;

protected:
    /// Joins and leaves the world's `CharacterRegistry`.
    void OnEnable() override;
    void OnDisable() override;

private:
    StateMachine<MovementStates> movementState{MovementStates::Idle};
    StateMachine<CharacterConditions> conditionState{CharacterConditions::Normal};
    FacingDirection facing = FacingDirection::South;

    BOOST_DESCRIBE_CLASS(Character, (Engine::Component), (characterType, playerID), (), ())
};

} // namespace TopDown
