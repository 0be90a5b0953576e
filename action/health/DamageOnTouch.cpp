#include "action/health/DamageOnTouch.hpp"

#include "action/health/Health.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"

#include <algorithm>

namespace TopDown {

void DamageOnTouch::OnEnable() {
    alreadyHit.clear();
}

void DamageOnTouch::OnTriggerEnter(Engine::Collider& other) {
    Touch(other);
}

void DamageOnTouch::OnTriggerStay(Engine::Collider& other) {
    Touch(other);
}

void DamageOnTouch::IgnoreObject(Engine::GameObject& object) {
    ignored.emplace_back(&object);
}

bool DamageOnTouch::IsIgnored(const Engine::GameObject& object) const {
    for (const Engine::GameObject* o = &object; o; o = o->Parent())
        for (const auto& ref : ignored)
            if (ref.Get() == o)
                return true;
    return false;
}

TouchResult DamageOnTouch::Touch(Engine::Collider& other) {
    if (consumed || !IsActiveAndEnabled() || other.isTrigger || !other.IsActiveAndEnabled())
        return TouchResult::Ignored;
    Engine::GameObject& object = other.Owner();
    if (IsIgnored(object))
        return TouchResult::Ignored;
    const int layer = other.Layer();
    if (targetLayerMask.Contains(layer))
        if (Health* health = object.GetComponentInParent<Health>()) {
            if (health->IsDead())
                return TouchResult::Ignored;
            // An enter and a stay arrive in the same frame; one frame is one touch.
            const int64_t frame = GetWorld().Time().frameCount;
            auto record = std::find_if(alreadyHit.begin(), alreadyHit.end(),
                                       [&](const HitRecord& r) { return r.health.Get() == health; });
            if (record != alreadyHit.end() &&
                (repeat == HitRepeat::OncePerActivation || record->frame == frame))
                return TouchResult::Ignored;
            if (record == alreadyHit.end())
                alreadyHit.push_back({health, frame});
            else
                record->frame = frame;
            Engine::Vector3 direction = health->Owner().transform.Position() - Owner().transform.Position();
            direction.y = 0;
            health->Damage(damageCaused, &Owner(), flickerDuration, invincibilityDuration,
                           direction.Normalized());
            OnHitDamageable.Invoke(*health);
            Consume();
            return TouchResult::Damaged;
        }
    if (obstacleLayerMask.Contains(layer)) {
        OnHitObstacle.Invoke(object);
        Consume();
        return TouchResult::Blocked;
    }
    return TouchResult::Ignored;
}

void DamageOnTouch::Consume() {
    if (consumption != HitConsumption::DestroySelf)
        return;
    consumed = true;
    GetWorld().Destroy(Owner());
}

std::vector<Engine::Reflect::ContentRule> DamageOnTouch::ContentRules() {
    return {Engine::Reflect::AtLeast("damageCaused", 0)};
}

} // namespace TopDown
