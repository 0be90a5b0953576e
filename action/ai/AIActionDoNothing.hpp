#pragma once

#include "action/ai/AIAction.hpp"

namespace TopDown {

/// Does nothing, on purpose ("TopDown.AIActionDoNothing"): the action of an idle state.
class AIActionDoNothing : public AIAction {
public:
    void PerformAction() override {}

    BOOST_DESCRIBE_CLASS(AIActionDoNothing, (AIAction), (), (), ())
};

} // namespace TopDown
