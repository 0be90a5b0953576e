#pragma once

#include "engine/core/Math.hpp"

#include <string_view>

namespace Frame {

/// Channel by channel product (a tint on a colour).
Engine::Color Multiply(Engine::Color a, Engine::Color b);
/// The same colour with its alpha multiplied by `factor`.
Engine::Color Faded(Engine::Color color, float factor);
/// Moved towards white by `amount` (0: unchanged, 1: white); alpha unchanged.
Engine::Color Lighter(Engine::Color color, float amount);
/// Red, green and blue multiplied by `factor`; alpha unchanged.
Engine::Color Darker(Engine::Color color, float factor);
/// Halfway to its own grey, and half as opaque: the look of something switched off.
Engine::Color Greyed(Engine::Color color);
/// Perceived brightness, 0 to 1.
float Luminance(Engine::Color color);
/// A steady, fairly saturated colour for a name: the same name always gives the same colour.
Engine::Color ColorOfName(std::string_view name);

} // namespace Frame
