#pragma once

namespace Engine {

/// A rectangle of whole pixels by its lower-left corner and its size; rows count from the bottom up.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    /// True when the rectangle has pixels and lies wholly inside an area of that size at the origin.
    constexpr bool LiesWithin(int areaWidth, int areaHeight) const {
        // Compared as differences so that huge corners cannot overflow.
        return width > 0 && height > 0 && x >= 0 && y >= 0 && width <= areaWidth - x &&
               height <= areaHeight - y;
    }
    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

} // namespace Engine
