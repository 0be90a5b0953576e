#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/Tween.hpp"

#include <functional>

namespace Engine::Tweens {

// Every tween belongs to an object: kills by that object reach it, and its destruction ends the tween
// silently. A value tween and a delayed call belong to the component that starts them (the one whose
// value the getter and setter touch); a tween of a transform belongs to the transform's object.

/// A value read through `getter` when the tween begins and moved to `end` through `setter` over
/// `duration` seconds; it belongs to `owner`.
Tween To(Component& owner, std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration);
Tween To(Component& owner, std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
         float duration);
Tween To(Component& owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
         float duration);

/// Moves the world position of `transform` to `end`; bound to its object.
Tween Position(Transform& transform, Vector3 end, float duration);
/// Moves the local position of `transform` to `end`; bound to its object.
Tween LocalPosition(Transform& transform, Vector3 end, float duration);
/// Scales the local scale of `transform` to `end`; bound to its object.
Tween LocalScale(Transform& transform, Vector3 end, float duration);
/// Scales the local scale of `transform` uniformly to (`end`, `end`, `end`); bound to its object.
Tween LocalScale(Transform& transform, float end, float duration);

/// A tween of `owner` that only waits `duration` seconds and then runs its completion.
Tween DelayedCall(Component& owner, float duration);

} // namespace Engine::Tweens
