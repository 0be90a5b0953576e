#include "action/weapons/WeaponAim.hpp"

namespace TopDown {

void WeaponAim::SetCurrentAim(Engine::Vector3 direction) {
    direction.y = 0;
    currentAim = direction.Normalized();
    ApplyRotation();
}

void WeaponAim::AimAt(Engine::Vector3 worldPoint) {
    SetCurrentAim(worldPoint - Owner().transform.Position());
}

bool WeaponAim::IsAiming() const {
    return !(currentAim == Engine::Vector3{});
}

void WeaponAim::OnLateUpdate() {
    ApplyRotation();
}

void WeaponAim::ApplyRotation() {
    if (IsAiming())
        Owner().transform.SetRotation(Engine::Quaternion::LookRotation(currentAim));
}

} // namespace TopDown
