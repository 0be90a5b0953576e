#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace Engine {

class Collider;

/// The nearest collider a ray entered.
struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point;      ///< where the ray entered, at the height of the ray's origin
    Vector3 normal;     ///< unit outward normal there, in the ground plane
    float distance = 0; ///< along the ground plane from the ray's origin
};

} // namespace Engine
