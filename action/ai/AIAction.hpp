#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <boost/describe.hpp>
#include <string>

namespace TopDown {

class AIBrain;
class Character;

/// One thing an AI brain does while a state is current ("TopDown.AIAction" is the base of the actions).
/// The brain calls, over a state's life: `Initialization` once when it starts, `OnEnterState` each time
/// the state is entered, `PerformAction` at the brain's action interval while it is current, and
/// `OnExitState` when it is left. Overrides of the enter and exit steps call the base ones, which keep
/// `actionInProgress`.
class AIAction : public Engine::Component {
public:
    /// A name for authors and logs.
    std::string label;
    /// Set on entering the state that holds the action, cleared on leaving it.
    bool actionInProgress = false;

    /// The brain that runs the action (set before `Initialization`); null until then.
    AIBrain* Brain() const;

    /// Once, when the brain starts: find collaborators here.
    virtual void Initialization() {}
    /// Each time the state holding the action is entered; sets the in-progress flag.
    virtual void OnEnterState() { actionInProgress = true; }
    /// The action's work, at the brain's action interval while its state is current.
    virtual void PerformAction() = 0;
    /// Each time the state is left; clears the in-progress flag.
    virtual void OnExitState() { actionInProgress = false; }

protected:
    friend class AIBrain;
    /// The nearest character on the action's object or above it, or null.
    Character* FindCharacter() const;
    /// The brain's target, or null (also before the brain started).
    Engine::GameObject* Target() const;

    Engine::Ref<AIBrain> brain;

    BOOST_DESCRIBE_CLASS(AIAction, (Engine::Component), (label, actionInProgress), (), ())
};

} // namespace TopDown
