#pragma once

#include "action/ai/AIState.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/reflect/ContentRules.hpp"

#include <boost/describe.hpp>
#include <string>
#include <vector>

namespace TopDown {

class Character;

/// A state machine that drives a character ("TopDown.AIBrain"). When it first becomes active it hands
/// itself to every action and decision of its states and initialises them, then enters the first state.
/// Each frame while `brainActive` is set and game time runs: the current state's actions are performed
/// (at most every `actionsFrequency` seconds), then its transitions are checked (at most every
/// `decisionFrequency` seconds) and the first that names another state moves the brain there, the old
/// state's actions and decisions hearing the exit and the new one's the entry. A paused game (zero time
/// step) holds the brain.
class AIBrain : public Engine::Component {
public:
    /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
    static std::vector<Engine::Reflect::ContentRule> ContentRules();
    /// The states; the first is entered at the start.
    std::vector<AIState> states;
    /// Clear to stop the brain: nothing is performed or decided while it is off.
    bool brainActive = true;
    /// Seconds of game time between two performs of the current actions; 0 performs every frame.
    float actionsFrequency = 0;
    /// Seconds of game time between two checks of the transitions; 0 checks every frame.
    float decisionFrequency = 0;
    /// What the actions work on; set by decisions that detect one (or by authors).
    Engine::Ref<Engine::GameObject> target;

    /// The character the brain drives: the nearest one on its object or above, or null.
    Character* OwnerCharacter() const;
    /// The object that stands for the brain in the world: its character's, else its own.
    Engine::GameObject& Body() const;

    /// The current state, or null before the start or when there are no states.
    const AIState* CurrentState() const;
    /// The current state's name; empty when there is none.
    std::string CurrentStateName() const;
    /// Seconds of game time since the current state was entered.
    float TimeInThisState() const;
    /// Leaves the current state and enters the one named (a warning is logged for an unknown name).
    /// Naming the current state changes nothing.
    void TransitionToState(const std::string& stateName);
    /// Leaves the current state and enters the first one again, as at the start.
    void ResetBrain();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    /// Index of the current state; `NoState` before the start.
    static constexpr std::size_t NoState = static_cast<std::size_t>(-1);
    void EnterState(std::size_t index);
    void ExitState();
    void Perform();
    void Decide();
    int FindState(const std::string& stateName) const;

    std::size_t current = NoState;
    double enteredAt = 0;
    double lastPerform = 0;
    double lastDecision = 0;
    bool performedOnce = false;
    bool decidedOnce = false;

    BOOST_DESCRIBE_CLASS(AIBrain, (Engine::Component),
                         (states, brainActive, actionsFrequency, decisionFrequency, target, ResetBrain,
                          TransitionToState),
                         (), ())
};

} // namespace TopDown
