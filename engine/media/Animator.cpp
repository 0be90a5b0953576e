#include "engine/media/Animator.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

double Animator::Now() const {
    return GetWorld().Time().time;
}

bool Animator::IsKnown(std::string_view state) const {
    if (states.empty())
        return true;
    return std::any_of(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == state; });
}

std::optional<float> Animator::StateLength(std::string_view state) const {
    for (const auto& s : states)
        if (s.name == state)
            return s.length > 0 ? std::optional<float>(s.length) : std::nullopt;
    return std::nullopt;
}

void Animator::OnCreate() {
    if (!current.empty() || defaultState.empty())
        return;
    if (!IsKnown(defaultState)) {
        Log::Warning("Animator on '" + Owner().name + "': no state named '" + defaultState + "'");
        return;
    }
    current = defaultState;
    enteredAt = Now();
    blendSeconds = 0;
    TakeTransitions();
}

void Animator::Play(std::string_view state) {
    Enter(state, StateChangeCause::Play, 0, {});
}

void Animator::CrossFade(std::string_view state, float normalisedDuration) {
    // NaN fails the comparison and counts as 0 as well.
    Enter(state, StateChangeCause::CrossFade, normalisedDuration > 0 ? normalisedDuration : 0.0f, {});
}

void Animator::Enter(std::string_view state, StateChangeCause cause, float normalisedDuration,
                     std::string_view trigger) {
    if (!IsKnown(state)) {
        Log::Warning("Animator on '" + Owner().name + "': no state named '" + std::string(state) + "'");
        return;
    }
    StateChange change;
    change.state = std::string(state);
    change.from = current;
    change.cause = cause;
    change.normalisedDuration = normalisedDuration;
    change.seconds = normalisedDuration * StateLength(current).value_or(0.0f);
    change.trigger = std::string(trigger);
    change.time = Now();
    current = change.state;
    enteredAt = change.time;
    blendSeconds = change.seconds;
    history.push_back(std::move(change));
    TakeTransitions();
}

void Animator::SetTrigger(std::string_view name) {
    triggerHistory.emplace_back(name);
    if (!IsTriggerSet(name))
        pendingTriggers.emplace_back(name);
    TakeTransitions();
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase(pendingTriggers, name);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(pendingTriggers.begin(), pendingTriggers.end(), name) != pendingTriggers.end();
}

void Animator::TakeTransitions() {
    // Each taken transition uses up its trigger, so this ends after at most one step per trigger; the
    // new state may take a further one (Enter calls back here).
    for (const auto& transition : transitions) {
        if (!transition.from.empty() && transition.from != current)
            continue;
        if (!IsTriggerSet(transition.trigger))
            continue;
        ResetTrigger(transition.trigger);
        Enter(transition.to, StateChangeCause::Transition, std::max(transition.duration, 0.0f),
              transition.trigger);
        return;
    }
}

bool Animator::IsInTransition() const {
    return !current.empty() && Now() - enteredAt < static_cast<double>(blendSeconds);
}

float Animator::StateTime() const {
    return current.empty() ? 0.0f : static_cast<float>(Now() - enteredAt);
}

} // namespace Engine
