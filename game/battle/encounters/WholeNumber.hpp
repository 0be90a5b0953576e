#pragma once

#include <cmath>
#include <limits>

namespace Tessivar::Battle {

/// An authored float cut toward zero to a 32-bit integer; values beyond the range give its nearest end
/// and not-a-number gives 0 (a plain cast of those is undefined).
inline int TruncateToInt(float value) {
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace Tessivar::Battle
