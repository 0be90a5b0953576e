#pragma once

#include "engine/core/Math.hpp"

namespace Tessivar::Utils {

/// The angle in degrees, in [0, 360), from `a` to `b` turning about the axis `n`: positive in the sense
/// in which a × b points along n. 0 when either vector is (nearly) zero.
float Angle360Between(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 n);
/// The clockwise angle in degrees, in [0, 360), from `a` to `b` (x to the right, y up): from (1, 0),
/// (0, -1) is 90 and (0, 1) is 270.
float Angle360Between(Engine::Vector2 a, Engine::Vector2 b);

} // namespace Tessivar::Utils
