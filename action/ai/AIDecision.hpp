#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <boost/describe.hpp>
#include <string>

namespace TopDown {

class AIBrain;

/// A question that guards an AI brain's transitions ("TopDown.AIDecision" is the base of the decisions).
/// The brain calls `Initialization` once when it starts, `OnEnterState` and `OnExitState` with the state
/// whose transitions hold the decision, and `Decide` at its decision interval while that state is current.
class AIDecision : public Engine::Component {
public:
    /// A name for authors and logs.
    std::string label;
    /// Set while the state whose transitions hold the decision is current.
    bool decisionInProgress = false;

    /// The brain that asks (set before `Initialization`); null until then.
    AIBrain* Brain() const;

    /// Once, when the brain starts: find collaborators here.
    virtual void Initialization() {}
    /// Each time the state whose transitions hold the decision is entered; sets the in-progress flag.
    virtual void OnEnterState() { decisionInProgress = true; }
    /// The answer now: it picks the transition's true or false state.
    virtual bool Decide() = 0;
    virtual void OnExitState() { decisionInProgress = false; }

protected:
    friend class AIBrain;
    /// The brain's target, or null (also before the brain started).
    Engine::GameObject* Target() const;

    Engine::Ref<AIBrain> brain;

    BOOST_DESCRIBE_CLASS(AIDecision, (Engine::Component), (label, decisionInProgress), (), ())
};

} // namespace TopDown
