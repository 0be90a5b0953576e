#pragma once

#include "engine/core/Event.hpp"

namespace TopDown {

/// A current state with the one before it and an event raised on every change.
template <class State> class StateMachine {
public:
    explicit StateMachine(State initial) : current(initial), previous(initial) {}

    State CurrentState() const { return current; }
    /// The state before the last change (the initial state until the first change).
    State PreviousState() const { return previous; }

    /// Enters `next`; asking for the state it is in already changes nothing and raises nothing.
    void ChangeState(State next) {
        if (next == current)
            return;
        previous = current;
        current = next;
        OnStateChange.Invoke();
    }
    /// Goes back to the state before the last change.
    void RestorePreviousState() { ChangeState(previous); }

    /// Raised after every change of the current state.
    Engine::Event<> OnStateChange;

private:
    State current;
    State previous;
};

} // namespace TopDown
