#pragma once

#include "engine/render/Color32.hpp"
#include "engine/render/PixelRect.hpp"

#include <ostream>

namespace Engine {

// Readable failure output for pixel values.
inline void PrintTo(Color32 c, std::ostream* os) {
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
inline void PrintTo(PixelRect r, std::ostream* os) {
    *os << "rect(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

} // namespace Engine
