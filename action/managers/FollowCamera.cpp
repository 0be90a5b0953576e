#include "action/managers/FollowCamera.hpp"

#include "engine/core/World.hpp"

#include <cmath>

namespace TopDown {

void FollowCamera::SnapToTarget() {
    if (Engine::GameObject* followed = target.Get())
        Owner().transform.SetPosition(followed->transform.Position() + offset);
}

void FollowCamera::OnLateUpdate() {
    Engine::GameObject* followed = target.Get();
    if (!followed)
        return;
    const Engine::Vector3 wanted = followed->transform.Position() + offset;
    if (followSpeed <= 0) {
        Owner().transform.SetPosition(wanted);
        return;
    }
    // Closes the same share of the gap per second whatever the frame step.
    const float share = 1.0f - std::exp(-followSpeed * GetWorld().Time().deltaTime);
    Owner().transform.SetPosition(Engine::Lerp(Owner().transform.Position(), wanted, share));
}

} // namespace TopDown
