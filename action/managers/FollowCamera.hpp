#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

#include <boost/describe.hpp>

namespace TopDown {

/// Keeps its object (a camera) at `offset` from a target ("TopDown.FollowCamera"), in the late step so
/// that it sees where the target went this frame. The level manager gives it the first player when it
/// has no target.
class FollowCamera : public Engine::Component {
public:
    /// What the camera follows; nothing moves while it is empty.
    Engine::Ref<Engine::GameObject> target;
    /// The camera's place relative to the target, in world units.
    Engine::Vector3 offset{0, 20, 0};
    /// How fast the camera catches up, per second of game time; 0 keeps it exactly on the target.
    float followSpeed = 0;

    /// Puts the camera at its place for the target now.
    void SnapToTarget();

protected:
    void OnLateUpdate() override;

    BOOST_DESCRIBE_CLASS(FollowCamera, (Engine::Component), (target, offset, followSpeed, SnapToTarget), (),
                         ())
};

} // namespace TopDown
