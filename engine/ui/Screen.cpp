#include "engine/ui/Screen.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

void Screen::SetSize(Vector2 pixels) {
    // A zero or broken size would turn every screen mapping into a division by zero.
    if (!std::isfinite(pixels.x) || !std::isfinite(pixels.y) || pixels.x <= 0 || pixels.y <= 0)
        throw std::invalid_argument("A screen size needs two finite sides above zero, not " +
                                    std::to_string(pixels.x) + " x " + std::to_string(pixels.y));
    size = pixels;
}

} // namespace Engine
