#pragma once

#include "engine/core/Component.hpp"
#include "engine/media/AnimatorState.hpp"
#include "engine/media/AnimatorStateChange.hpp"

#include <boost/describe.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// An animation state machine ("Engine.Animator"): named states, cross-fades and triggers. No pose is
/// computed; the state it is in, its blends and the history of its states and triggers are readable.
/// Runs on scaled time.
///
/// With `states` authored, only those names are states: asking for another logs a warning and changes
/// nothing. Without, any name is a state of unknown length.
class Animator : public Component {
public:
    /// Enters `state` at once.
    void Play(std::string_view state);
    /// Blends into `state` over `normalisedDuration` × the length of the current state (a fraction of
    /// it, not seconds); the animator counts as in `state` at once and as in transition until the blend
    /// is over. Negative durations count as 0.
    void CrossFade(std::string_view state, float normalisedDuration);
    /// Sets a trigger. The first authored transition from the current state (or from any state) on it is
    /// taken at once and uses the trigger up; otherwise the trigger stays set, and is used up by the
    /// first state entered later that has such a transition.
    void SetTrigger(std::string_view name);
    /// Clears a trigger that no transition used.
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    /// The state the animator is in (or blending into); empty before any.
    const std::string& CurrentState() const { return current; }
    /// True while a cross-fade into the current state is still blending.
    bool IsInTransition() const;
    /// Seconds since the current state was entered.
    float StateTime() const;
    /// The authored length of a state; empty when it is not authored or has no length.
    std::optional<float> StateLength(std::string_view state) const;

    /// Every state change, oldest first.
    const std::vector<StateChange>& StateHistory() const { return history; }
    /// Every trigger set, oldest first.
    const std::vector<std::string>& TriggerHistory() const { return triggerHistory; }

    /// The states, with lengths; may be empty.
    std::vector<AnimatorState> states;
    /// Transitions set off by triggers, tried in this order.
    std::vector<AnimatorTransition> transitions;
    /// The state entered when the animator is first created, if it is in none by then; that entry is
    /// not part of the history. The state is kept while the animator is switched off.
    std::string defaultState;

protected:
    void OnCreate() override;

private:
    bool IsKnown(std::string_view state) const;
    void Enter(std::string_view state, StateChangeCause cause, float normalisedDuration,
               std::string_view trigger);
    void TakeTransitions();
    double Now() const;

    std::string current;
    double enteredAt = 0;
    float blendSeconds = 0;
    std::vector<std::string> pendingTriggers;
    std::vector<StateChange> history;
    std::vector<std::string> triggerHistory;

    BOOST_DESCRIBE_CLASS(Animator, (Component), (states, transitions, defaultState), (), ())
};

} // namespace Engine
