#include "action/ai/AIAction.hpp"

#include "action/ai/AIBrain.hpp"
#include "action/character/Character.hpp"

namespace TopDown {

AIBrain* AIAction::Brain() const {
    return brain.Get();
}

Character* AIAction::FindCharacter() const {
    return Owner().GetComponentInParent<Character>(Engine::Include::Inactive);
}

Engine::GameObject* AIAction::Target() const {
    AIBrain* runner = brain.Get();
    return runner ? runner->target.Get() : nullptr;
}

} // namespace TopDown
