#include "game/utils/web/StallWatch.hpp"

namespace Tessivar::Utils {

bool StallWatch::Stalled(double now, std::int64_t bytesMoved) {
    if (!lastProgress || bytesMoved != lastBytes) {
        lastProgress = now;
        lastBytes = bytesMoved;
        return false;
    }
    return now - *lastProgress >= limit;
}

} // namespace Tessivar::Utils
