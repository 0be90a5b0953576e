#include "action/weapons/Projectile.hpp"

#include "action/health/DamageOnTouch.hpp"
#include "action/weapons/Weapon.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace TopDown {

void Projectile::OnCreate() {
    Engine::Vector3 forward = Owner().transform.Forward();
    forward.y = 0;
    if (!(forward.Normalized() == Engine::Vector3{}))
        direction = forward.Normalized();
}

void Projectile::Launch(Engine::Vector3 newDirection, Engine::GameObject* newOwner, Weapon* source) {
    newDirection.y = 0;
    if (!(newDirection.Normalized() == Engine::Vector3{}))
        direction = newDirection.Normalized();
    Owner().transform.SetRotation(Engine::Quaternion::LookRotation(direction));
    weapon = source;
    age = 0;
    SetProjectileOwner(newOwner);
}

void Projectile::SetProjectileOwner(Engine::GameObject* value) {
    owner = value;
    if (value)
        if (auto* damage = Owner().GetComponent<DamageOnTouch>())
            damage->IgnoreObject(*value);
}

void Projectile::OnUpdate() {
    const float delta = GetWorld().Time().deltaTime;
    if (delta <= 0)
        return;
    age += delta;
    if (lifeTime > 0 && age >= lifeTime) {
        GetWorld().Destroy(Owner());
        return;
    }
    const Engine::Vector3 start = Owner().transform.Position();
    const float distance = speed * delta;
    auto* damage = Owner().GetComponent<DamageOnTouch>();
    if (damage && damage->IsActiveAndEnabled() && distance > 0) {
        // The sweep: whatever this frame's path enters is touched now, so a shot cannot skip over a
        // target between two physics steps. Rays ignore triggers and what they start inside; the trigger
        // reports cover the rest.
        auto& physics = GetWorld().Service<Engine::PhysicsWorld>();
        const Engine::LayerMask mask = damage->targetLayerMask | damage->obstacleLayerMask;
        if (auto hit = physics.Raycast(start, direction, distance, mask))
            if (Engine::Collider* collider = hit->collider.Get();
                collider && damage->Touch(*collider) != TouchResult::Ignored && damage->Consumed()) {
                Owner().transform.SetPosition(hit->point);
                return;
            }
    }
    Owner().transform.SetPosition(start + direction * distance);
}

std::vector<Engine::Reflect::ContentRule> Projectile::ContentRules() {
    return {Engine::Reflect::Above("speed", 0), Engine::Reflect::Above("lifeTime", 0)};
}

} // namespace TopDown
