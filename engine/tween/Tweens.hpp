#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/Tween.hpp"

#include <functional>

namespace Engine::Tweens {

/// A value read through `getter` when the tween begins and moved to `end` through `setter` over
/// `duration` seconds. Bind it with `SetTarget` to the object that owns the value.
Tween To(World& world, std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration);
Tween To(World& world, std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
         float duration);
Tween To(World& world, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
         float duration);

/// Moves the world position of `transform` to `end`; bound to its object.
Tween Position(Transform& transform, Vector3 end, float duration);
/// Moves the local position of `transform` to `end`; bound to its object.
Tween LocalPosition(Transform& transform, Vector3 end, float duration);
/// Scales the local scale of `transform` to `end`; bound to its object.
Tween LocalScale(Transform& transform, Vector3 end, float duration);
/// Scales the local scale of `transform` uniformly to (`end`, `end`, `end`); bound to its object.
Tween LocalScale(Transform& transform, float end, float duration);

/// A tween that only waits `duration` seconds and then runs its completion.
Tween DelayedCall(World& world, float duration);

} // namespace Engine::Tweens
