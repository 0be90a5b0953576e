#pragma once

#include "engine/core/Math.hpp"

namespace Engine {

/// An axis-aligned box in world space: centre and full size.
struct Bounds {
    Vector3 center;
    Vector3 size;

    /// Half the size.
    Vector3 Extents() const { return size * 0.5f; }
    Vector3 Min() const { return center - Extents(); }
    Vector3 Max() const { return center + Extents(); }
    /// True for a point inside the box or on its faces.
    bool Contains(Vector3 point) const;
    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

} // namespace Engine
