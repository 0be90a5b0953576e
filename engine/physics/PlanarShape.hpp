#pragma once

#include "engine/core/Math.hpp"

#include <variant>

namespace Engine {

// Collision lives in the ground plane: a `Vector2` here holds world x in `x` and world z in `y`.

/// The ground-plane point under a world point (its height dropped).
constexpr Vector2 Planar(Vector3 v) {
    return {v.x, v.z};
}
/// The world point of a ground-plane point at the given height.
constexpr Vector3 FromPlanar(Vector2 p, float height = 0) {
    return {p.x, height, p.y};
}
constexpr float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

/// An axis-aligned rectangle of the ground plane; edges belong to it.
struct Bounds2 {
    Vector2 min, max;

    static constexpr Bounds2 Around(Vector2 center, Vector2 half) { return {center - half, center + half}; }
    /// True when the rectangles share at least one point (touching counts).
    constexpr bool Overlaps(const Bounds2& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    constexpr Bounds2 Including(Vector2 p) const {
        return {{p.x < min.x ? p.x : min.x, p.y < min.y ? p.y : min.y},
                {p.x > max.x ? p.x : max.x, p.y > max.y ? p.y : max.y}};
    }
    constexpr Bounds2 Including(const Bounds2& o) const { return Including(o.min).Including(o.max); }
    /// No coordinate is NaN (infinite edges are allowed).
    bool IsValid() const;
};

/// A disc of the ground plane.
struct Circle {
    Vector2 center;
    float radius = 0;
};

/// A rectangle of the ground plane turned about the vertical axis; `axisX` and `axisZ` are its unit
/// local x and z directions.
struct OrientedBox {
    Vector2 center;
    Vector2 halfSize;
    Vector2 axisX{1, 0};
    Vector2 axisZ{0, 1};

    /// A box turned by `yawDegrees` about the vertical axis, as a scene object's y rotation turns it.
    static OrientedBox Turned(Vector2 center, Vector2 halfSize, float yawDegrees);
    /// A ground-plane point in the box's own frame.
    Vector2 ToLocal(Vector2 world) const { return {Dot(world - center, axisX), Dot(world - center, axisZ)}; }
    /// A box-frame direction in the ground plane.
    Vector2 DirectionToWorld(Vector2 local) const { return axisX * local.x + axisZ * local.y; }
};

/// The footprint of a collider in the ground plane.
using PlanarShape = std::variant<Circle, OrientedBox>;

Bounds2 BoundsOf(const PlanarShape& shape);
Vector2 CenterOf(const PlanarShape& shape);
/// The same shape moved by `offset`.
PlanarShape Translated(const PlanarShape& shape, Vector2 offset);
/// The smallest distance from the centre to the edge (radius, or the smaller half side).
float InnerRadius(const PlanarShape& shape);

} // namespace Engine
