#include "action/ai/AIDecision.hpp"

#include "action/ai/AIBrain.hpp"

namespace TopDown {

AIBrain* AIDecision::Brain() const {
    return brain.Get();
}

Engine::GameObject* AIDecision::Target() const {
    AIBrain* runner = brain.Get();
    return runner ? runner->target.Get() : nullptr;
}

} // namespace TopDown
