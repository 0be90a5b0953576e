#include "engine/physics/CharacterMover.hpp"

#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace Engine {

MoveResult CharacterMover::Move(Vector3 displacement) {
    // Nearly always the body is the object's first collider, which the object's look-up knows without a
    // walk over its components.
    if (Collider* first = Owner().GetComponent<Collider>(); first && first->Enabled() && !first->isTrigger)
        return MoveAndSlide(GetWorld().Service<PhysicsWorld>(), *first, displacement, collisionMask);
    for (Collider* collider : Owner().GetComponents<Collider>())
        if (collider->Enabled() && !collider->isTrigger)
            return MoveAndSlide(GetWorld().Service<PhysicsWorld>(), *collider, displacement, collisionMask);
    Owner().transform.SetPosition(Owner().transform.Position() + displacement);
    return {displacement, false};
}

} // namespace Engine
