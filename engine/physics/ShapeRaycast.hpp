#pragma once

#include "engine/physics/PlanarShape.hpp"

#include <optional>

namespace Engine {

/// Where a ray enters a shape.
struct ShapeHit {
    float distance = 0; ///< along the ray from its origin
    Vector2 normal;     ///< unit outward normal of the edge the ray crosses
};

/// The first point at which a ray from `origin` along the unit `direction` enters the shape within
/// `maxDistance` (inclusive). A ray that starts strictly inside the shape, or only grazes its edge, does
/// not hit it.
std::optional<ShapeHit> Raycast(const PlanarShape& shape, Vector2 origin, Vector2 direction,
                                float maxDistance);

} // namespace Engine
