#include "action/weapons/WeaponAim.hpp"

#include <cstring>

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
    if (!IsAiming())
        return;
    // Compared bit for bit: a zero of another sign may turn differently. The first `turnAim` (zero) is
    // never an aim.
    if (std::memcmp(&turnAim, &currentAim, sizeof currentAim) != 0) {
        turn = Engine::Quaternion::LookRotation(currentAim);
        turnAim = currentAim;
    }
    Owner().transform.SetRotation(turn);
}

} // namespace TopDown
