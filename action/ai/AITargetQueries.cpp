#include "action/ai/AITargetQueries.hpp"

#include "action/character/Character.hpp"
#include "action/health/Health.hpp"

namespace TopDown {

float GroundDistance(const Engine::GameObject& a, const Engine::GameObject& b) {
    Engine::Vector3 between = a.transform.Position() - b.transform.Position();
    between.y = 0;
    return between.Length();
}

bool IsAliveTarget(const Engine::GameObject& target) {
    if (!target.ActiveInHierarchy())
        return false;
    if (const auto* character = target.GetComponentInParent<Character>(); character && character->IsDead())
        return false;
    if (const auto* health = target.GetComponentInParent<Health>(); health && health->IsDead())
        return false;
    return true;
}

Engine::GameObject& TargetObjectOf(Engine::GameObject& colliderObject) {
    if (auto* character = colliderObject.GetComponentInParent<Character>())
        return character->Owner();
    if (auto* health = colliderObject.GetComponentInParent<Health>())
        return health->Owner();
    return colliderObject;
}

} // namespace TopDown
