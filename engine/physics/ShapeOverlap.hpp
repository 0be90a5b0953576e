#pragma once

#include "engine/physics/PlanarShape.hpp"

#include <optional>

namespace Engine {

/// How two overlapping shapes touch: moving the first by `normal` × `depth` separates them.
struct Contact {
    Vector2 normal; ///< unit, pointing from the second shape towards the first
    float depth = 0;
};

/// The push that frees `a` from `b`, or nothing when they do not overlap. Shapes that only touch along an
/// edge or at a point do not overlap.
std::optional<Contact> Penetration(const PlanarShape& a, const PlanarShape& b);
/// True when the shapes share interior area (touching is not enough).
bool Overlaps(const PlanarShape& a, const PlanarShape& b);
/// The distance from `point` to the shape's edge: positive outside, zero on the edge, negative inside.
float SignedDistance(const PlanarShape& shape, Vector2 point);

} // namespace Engine
