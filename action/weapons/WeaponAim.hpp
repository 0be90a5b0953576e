#pragma once

#include "engine/core/Component.hpp"

#include <boost/describe.hpp>

namespace TopDown {

/// Points a weapon ("TopDown.WeaponAim"): holds the current aim direction in the ground plane and turns
/// the weapon's object to face it. A zero aim means "do not aim": the weapon keeps the turn it has.
class WeaponAim : public Engine::Component {
public:
    /// Sets the aim (heights are dropped; a zero or vertical direction clears it) and turns the weapon.
    void SetCurrentAim(Engine::Vector3 direction);
    /// Aims from the weapon's position towards a world point.
    void AimAt(Engine::Vector3 worldPoint);
    /// The unit aim direction, or zero when not aiming.
    Engine::Vector3 CurrentAim() const { return currentAim; }
    bool IsAiming() const;

protected:
    /// Keeps the weapon turned to the aim after its parents turned during the frame.
    void OnLateUpdate() override;

private:
    void ApplyRotation();

    Engine::Vector3 currentAim;
    // The turn that faces `turnAim`, kept because the aim is applied more than once a frame.
    Engine::Vector3 turnAim;
    Engine::Quaternion turn;

    BOOST_DESCRIBE_CLASS(WeaponAim, (Engine::Component), (), (), ())
};

} // namespace TopDown
