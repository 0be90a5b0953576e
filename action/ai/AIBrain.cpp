#include "action/ai/AIBrain.hpp"

#include "action/character/Character.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

#include <boost/container/small_vector.hpp>

namespace TopDown {

namespace {
/// Whether an interval of `seconds` has passed since `last` (sums of float steps fall a hair short).
bool IntervalOver(double now, double last, float seconds) {
    return seconds <= 0 || now - last >= seconds * (1.0 - 1e-6);
}
} // namespace

Character* AIBrain::OwnerCharacter() const {
    return Owner().GetComponentInParent<Character>(Engine::Include::Inactive);
}

Engine::GameObject& AIBrain::Body() const {
    Character* character = OwnerCharacter();
    return character ? character->Owner() : Owner();
}

const AIState* AIBrain::CurrentState() const {
    return current < states.size() ? &states[current] : nullptr;
}

std::string AIBrain::CurrentStateName() const {
    const AIState* state = CurrentState();
    return state ? state->stateName : std::string();
}

float AIBrain::TimeInThisState() const {
    return current == NoState ? 0.0f : static_cast<float>(GetWorld().Time().time - enteredAt);
}

int AIBrain::FindState(const std::string& stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].stateName == stateName)
            return static_cast<int>(i);
    return -1;
}

void AIBrain::OnStart() {
    for (AIState& state : states) {
        for (const auto& action : state.actions)
            if (AIAction* a = action.Get(); a && a->brain.Get() != this) {
                a->brain = this;
                a->Initialization();
            }
        for (const auto& transition : state.transitions)
            if (AIDecision* d = transition.decision.Get(); d && d->brain.Get() != this) {
                d->brain = this;
                d->Initialization();
            }
    }
    // Checked once here rather than at every decision, so that a misspelt state logs one line.
    for (const AIState& state : states)
        for (const auto& transition : state.transitions)
            for (const std::string* name : {&transition.trueState, &transition.falseState})
                if (!name->empty() && FindState(*name) < 0)
                    Engine::Log::Warning("AIBrain on '" + Owner().name + "': state '" + state.stateName +
                                         "' has a transition to the unknown state '" + *name + "'");
    if (!states.empty())
        EnterState(0);
}

void AIBrain::ResetBrain() {
    ExitState();
    if (!states.empty())
        EnterState(0);
}

void AIBrain::TransitionToState(const std::string& stateName) {
    const int index = FindState(stateName);
    if (index < 0) {
        Engine::Log::Warning("AIBrain on '" + Owner().name + "': no state named '" + stateName + "'");
        return;
    }
    if (static_cast<std::size_t>(index) == current)
        return;
    ExitState();
    EnterState(static_cast<std::size_t>(index));
}

void AIBrain::EnterState(std::size_t index) {
    current = index;
    enteredAt = GetWorld().Time().time;
    // Copies: an entry step may change the brain's states.
    const AIState state = states[index];
    for (const auto& action : state.actions)
        if (AIAction* a = action.Get())
            a->OnEnterState();
    for (const auto& transition : state.transitions)
        if (AIDecision* d = transition.decision.Get())
            d->OnEnterState();
}

void AIBrain::ExitState() {
    if (current >= states.size()) {
        current = NoState;
        return;
    }
    const AIState state = states[current];
    current = NoState;
    for (const auto& action : state.actions)
        if (AIAction* a = action.Get())
            a->OnExitState();
    for (const auto& transition : state.transitions)
        if (AIDecision* d = transition.decision.Get())
            d->OnExitState();
}

void AIBrain::OnUpdate() {
    if (!brainActive || current == NoState || GetWorld().Time().deltaTime <= 0)
        return;
    const double now = GetWorld().Time().time;
    if (!performedOnce || IntervalOver(now, lastPerform, actionsFrequency)) {
        performedOnce = true;
        lastPerform = now;
        Perform();
    }
    if (!brainActive || current == NoState)
        return;
    if (!decidedOnce || IntervalOver(now, lastDecision, decisionFrequency)) {
        decidedOnce = true;
        lastDecision = now;
        Decide();
    }
}

void AIBrain::Perform() {
    const std::size_t performing = current;
    // A copy, as an action may change the brain's states; on the stack, as it is made every frame.
    const boost::container::small_vector<Engine::Ref<AIAction>, 8> actions(states[performing].actions.begin(),
                                                                           states[performing].actions.end());
    for (const auto& action : actions) {
        // An action may move the brain to another state or switch it off; the rest then waits.
        if (current != performing || !brainActive)
            return;
        if (AIAction* a = action.Get())
            a->PerformAction();
    }
}

void AIBrain::Decide() {
    const std::size_t deciding = current;
    const std::vector<AITransition> transitions = states[deciding].transitions;
    for (const auto& transition : transitions) {
        if (current != deciding || !brainActive)
            return;
        AIDecision* decision = transition.decision.Get();
        if (!decision)
            continue;
        const std::string& next = decision->Decide() ? transition.trueState : transition.falseState;
        if (next.empty() || next == states[deciding].stateName || FindState(next) < 0)
            continue;
        TransitionToState(next);
        return;
    }
}

std::vector<Engine::Reflect::ContentRule> AIBrain::ContentRules() {
    return {Engine::Reflect::AtLeast("actionsFrequency", 0),
            Engine::Reflect::AtLeast("decisionFrequency", 0)};
}

} // namespace TopDown
