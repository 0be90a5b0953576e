#include "engine/tween/Ease.hpp"

namespace Engine {

float EaseValue(Ease ease, float t) {
    if (!(t > 0))
        return 0; // also catches NaN
    if (t >= 1)
        return 1;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        if (t < 0.5f)
            return 2 * t * t;
        else {
            const float u = 2 - 2 * t;
            return 1 - u * u / 2;
        }
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = 1 - t;
        return 1 - u * u * u;
    }
    case Ease::InOutCubic:
        if (t < 0.5f)
            return 4 * t * t * t;
        else {
            const float u = 2 - 2 * t;
            return 1 - u * u * u / 2;
        }
    }
    return t;
}

} // namespace Engine
