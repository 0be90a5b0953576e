#pragma once

#include "engine/core/Math.hpp"

#include <cstdint>

namespace Engine {

/// A colour of four 8-bit channels stored in the order r, g, b, a: the pixel of textures and render targets.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend constexpr bool operator==(Color32, Color32) = default;
};

/// The 8-bit colour nearest to `color`: each channel clamped to 0..1, times 255, halves rounded to even.
/// A NaN channel reads as 0.
Color32 ToColor32(Color color);
/// The float colour of `color`: each channel divided by 255.
Color ToColor(Color32 color);

} // namespace Engine
