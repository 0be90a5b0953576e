#include "action/weapons/WeaponAutoAim3D.hpp"

#include "action/character/Character.hpp"
#include "action/health/Health.hpp"
#include "action/weapons/Weapon.hpp"
#include "action/weapons/WeaponAim.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"

#include <limits>

namespace TopDown {

namespace {
/// The object that stands for a target: the one carrying its health, else the collider's.
Engine::GameObject& TargetObjectOf(Engine::Collider& collider) {
    if (Health* health = collider.Owner().GetComponentInParent<Health>())
        return health->Owner();
    return collider.Owner();
}

bool IsSelfOrAncestor(const Engine::GameObject* ancestor, const Engine::GameObject* object) {
    for (; object; object = object->Parent())
        if (object == ancestor)
            return true;
    return false;
}

bool Alive(const Engine::GameObject& object) {
    const Health* health = object.GetComponent<Health>();
    if (health && (health->IsDead() || health->CurrentHealth() <= 0))
        return false;
    const Character* character = object.GetComponent<Character>();
    return !character || !character->IsDead();
}
} // namespace

const Engine::GameObject* WeaponAutoAim3D::UserObject() const {
    if (const Weapon* weapon = Owner().GetComponent<Weapon>())
        return &weapon->UserObject();
    if (const Character* character = Owner().GetComponentInParent<Character>(Engine::Include::Inactive))
        return &character->Owner();
    return &Owner();
}

bool WeaponAutoAim3D::TargetStillValid() const {
    const Engine::GameObject* current = target.Get();
    return current && !current->IsDestroyPending() && current->ActiveInHierarchy() && Alive(*current);
}

void WeaponAutoAim3D::ScanForTargets() {
    lastScanAt = GetWorld().Time().time;
    scannedOnce = true;
    target = nullptr;
    auto& physics = GetWorld().Service<Engine::PhysicsWorld>();
    const Engine::Vector3 origin = Owner().transform.Position();
    const Engine::GameObject* user = UserObject();
    Engine::OverlapOptions options;
    options.triggers = Engine::TriggerHits::Ignore;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& ref : physics.OverlapSphere(origin, scanRadius, targetLayerMask, options)) {
        Engine::Collider* collider = ref.Get();
        if (!collider)
            continue;
        Engine::GameObject& candidate = TargetObjectOf(*collider);
        // Never the user itself, nor anything the aim sits on.
        if (IsSelfOrAncestor(&candidate, &Owner()) || IsSelfOrAncestor(user, &candidate))
            continue;
        if (candidate.IsDestroyPending() || !Alive(candidate))
            continue;
        Engine::Vector3 to = candidate.transform.Position();
        Engine::Vector3 flat = to - origin;
        flat.y = 0;
        const float distance = flat.Length();
        if (distance >= best || !physics.LineOfSight(origin, to, obstacleLayerMask))
            continue;
        best = distance;
        target = &candidate;
    }
}

void WeaponAutoAim3D::OnUpdate() {
    if (target.WasSet() && !TargetStillValid())
        ScanForTargets();
    else if (!scannedOnce ||
             GetWorld().Time().time - lastScanAt >= static_cast<double>(durationBetweenScans) - 1e-5)
        ScanForTargets();
    WeaponAim* aim = Owner().GetComponent<WeaponAim>();
    if (!aim)
        return;
    if (Engine::GameObject* current = target.Get())
        aim->AimAt(current->transform.Position());
    else
        aim->SetCurrentAim({});
}

} // namespace TopDown
