#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/LayerMaskCodec.hpp"

#include <boost/describe.hpp>

namespace TopDown {

/// Locks a weapon on the nearest target ("TopDown.WeaponAutoAim3D"), placed beside the `WeaponAim` it
/// steers. Every `durationBetweenScans` scaled seconds it looks for solid colliders on `targetLayerMask`
/// within `scanRadius`, keeps those whose health (on the collider's object or above) is alive and that are
/// in line of sight past the solid colliders on `obstacleLayerMask`, and takes the nearest by position.
/// A target that dies, goes inactive or is destroyed is dropped at once and the area scanned again. While
/// it has a target it aims at it each frame; when it has none, it clears the aim.
class WeaponAutoAim3D : public Engine::Component {
public:
    Engine::LayerMask targetLayerMask = Engine::LayerMask::None();
    Engine::LayerMask obstacleLayerMask = Engine::LayerMask::None();
    float scanRadius = 15;
    float durationBetweenScans = 0.2f;

    /// The object locked on (the one carrying the target's health, else its collider's), or null.
    Engine::GameObject* Target() const { return target.Get(); }
    /// Scans now, whatever the interval.
    void ScanForTargets();

protected:
    void OnUpdate() override;

private:
    bool TargetStillValid() const;
    const Engine::GameObject* UserObject() const;

    Engine::Ref<Engine::GameObject> target;
    double lastScanAt = 0;
    bool scannedOnce = false;

    BOOST_DESCRIBE_CLASS(WeaponAutoAim3D, (Engine::Component),
                         (targetLayerMask, obstacleLayerMask, scanRadius, durationBetweenScans), (), ())
};

} // namespace TopDown
