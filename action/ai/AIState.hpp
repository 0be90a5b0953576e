#pragma once

#include "action/ai/AIAction.hpp"
#include "action/ai/AIDecision.hpp"

#include <boost/describe.hpp>
#include <string>
#include <vector>

namespace TopDown {

/// A way out of a state: where the brain goes when the decision holds and when it does not.
struct AITransition {
    /// The question; a transition without one is skipped.
    Engine::Ref<AIDecision> decision;
    /// The state entered when the decision holds; empty stays.
    std::string trueState;
    /// The state entered when it does not; empty stays.
    std::string falseState;
};
BOOST_DESCRIBE_STRUCT(AITransition, (), (decision, trueState, falseState))

/// One state of an AI brain: the actions performed while it is current and the transitions checked.
struct AIState {
    /// The name transitions use.
    std::string stateName;
    /// Performed in order while the state is current.
    std::vector<Engine::Ref<AIAction>> actions;
    /// Checked in order; the first that names another state moves the brain there.
    std::vector<AITransition> transitions;
};
BOOST_DESCRIBE_STRUCT(AIState, (), (stateName, actions, transitions))

} // namespace TopDown
