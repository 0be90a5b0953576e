#include "engine/ui/UnitInterval.hpp"

#include <cmath>

namespace Engine {

float ToUnitInterval(float value) {
    if (std::isnan(value) || value < 0)
        return 0;
    return value > 1 ? 1 : value;
}

} // namespace Engine
