#pragma once

#include "engine/core/Math.hpp"

namespace Engine {

/// An axis-aligned rectangle by its lower-left corner and its size (y grows upwards).
struct Rect {
    Vector2 min;
    Vector2 size;

    Vector2 Max() const { return min + size; }
    Vector2 Center() const { return min + size * 0.5f; }
    /// Half-open on the upper edges, so that two rectangles sharing an edge never both contain a point.
    bool Contains(Vector2 point) const {
        return point.x >= min.x && point.x < min.x + size.x && point.y >= min.y && point.y < min.y + size.y;
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

} // namespace Engine
