#include "action/ai/AIDecisionDetectTargetRadius.hpp"

#include "action/ai/AIBrain.hpp"
#include "action/ai/AITargetQueries.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace TopDown {

namespace {
bool IsSelfOrBelow(const Engine::GameObject& object, const Engine::GameObject& self) {
    for (const Engine::GameObject* o = &object; o; o = o->Parent())
        if (o == &self)
            return true;
    return false;
}
} // namespace

bool AIDecisionDetectTargetRadius::Decide() {
    AIBrain* runner = brain.Get();
    if (!runner)
        return false;
    Engine::GameObject& body = runner->Body();
    auto& physics = GetWorld().Service<Engine::PhysicsWorld>();
    const Engine::Vector3 center = body.transform.Position();
    Engine::OverlapOptions options;
    options.triggers = Engine::TriggerHits::Ignore;
    Engine::GameObject* nearest = nullptr;
    float nearestDistance = 0;
    for (const auto& hit : physics.OverlapSphere(center, radius, targetLayerMask, options)) {
        Engine::Collider* collider = hit.Get();
        if (!collider || IsSelfOrBelow(collider->Owner(), body))
            continue;
        Engine::GameObject& candidate = TargetObjectOf(collider->Owner());
        if (&candidate == &body || !IsAliveTarget(candidate))
            continue;
        // The distance first: only a nearer candidate needs its line of sight, the dearer test.
        const float distance = GroundDistance(candidate, body);
        if (nearest && !(distance < nearestDistance))
            continue;
        if (obstacleLayerMask.bits != 0 &&
            !physics.LineOfSight(center, candidate.transform.Position(), obstacleLayerMask))
            continue;
        nearest = &candidate;
        nearestDistance = distance;
    }
    runner->target = nearest;
    return nearest != nullptr;
}

} // namespace TopDown
