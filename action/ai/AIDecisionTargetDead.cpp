#include "action/ai/AIDecisionTargetDead.hpp"

#include "action/ai/AITargetQueries.hpp"

namespace TopDown {

bool AIDecisionTargetDead::Decide() {
    Engine::GameObject* target = Target();
    return !target || !IsAliveTarget(*target);
}

} // namespace TopDown
