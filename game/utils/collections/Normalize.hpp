#pragma once

namespace Tessivar::Utils {

/// Where `p` lies between `min` and `max` as (p - min) / (max - min), in 32-bit floats. Not clamped, and
/// not guarded: min == max gives an infinity, or NaN when p equals them too.
inline float Normalize(float p, float min, float max) {
    return (p - min) / (max - min);
}

} // namespace Tessivar::Utils
