#pragma once

#include "engine/core/Component.hpp"
#include "engine/tween/Tween.hpp"

#include <boost/describe.hpp>

namespace TopDown {

/// The zoom of a follow camera as a shot width ("TopDown.FollowCameraZoom"): how many world units the
/// view spans across at the followed target's depth, on a screen of the camera's aspect. A narrower screen
/// keeps that view's height; a wider portrait one spans the width across; a landscape one spans it from
/// top to bottom (the screen's shorter side), so the room is framed alike in both. Applied to the camera
/// on the same object, for the screen's size now: its orthographic size, or for a perspective camera its
/// field of view at the distance to the target (the camera's height above the ground without one).
class FollowCameraZoom : public Engine::Component {
public:
    /// The shot width in world units.
    float Width() const { return width; }
    /// Sets the width (kept above zero) and applies it at once.
    void SetWidth(float value);
    /// Moves the width to `end` over `duration` seconds of game time; bound to this component, so
    /// destroying it ends the tween. Chain `SetEase` and the like on the result.
    Engine::Tween TweenWidth(float end, float duration);

protected:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    void Apply();

    /// The shot width in world units.
    float width = 20;

    BOOST_DESCRIBE_CLASS(FollowCameraZoom, (Engine::Component), (SetWidth), (), (width))
};

} // namespace TopDown
