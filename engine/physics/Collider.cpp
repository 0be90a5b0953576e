#include "engine/physics/Collider.hpp"

#include "engine/core/World.hpp"
#include "engine/physics/PhysicsWorld.hpp"

#include <cmath>

namespace Engine {

void Collider::OnEnable() {
    GetWorld().Service<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
    if (auto* physics = GetWorld().FindService<PhysicsWorld>())
        physics->Remove(*this);
}

float Collider::WorldYaw() const {
    Quaternion rotation = Owner().transform.Rotation();
    Vector3 forward = rotation * Vector3::Forward();
    if (forward.x * forward.x + forward.z * forward.z > 1e-8f)
        return std::atan2(forward.x, forward.z) * RadToDeg;
    // Forward points straight up or down: the right axis still tells the turn.
    Vector3 right = rotation * Vector3{1, 0, 0};
    return std::atan2(-right.z, right.x) * RadToDeg;
}

} // namespace Engine
