#pragma once

#include <cstdint>
#include <optional>

namespace Tessivar::Utils {

/// Tells when a transfer has moved no byte for a given time: the time-out of each read or write.
class StallWatch {
public:
    /// A watch that calls `limitSeconds` without progress a stall.
    explicit StallWatch(double limitSeconds) : limit(limitSeconds) {}

    /// Records that `bytesMoved` bytes (both directions together) had moved by `now` (seconds on any
    /// steady clock); returns whether the count has stood still for the limit or longer.
    bool Stalled(double now, std::int64_t bytesMoved);

private:
    double limit;
    std::optional<double> lastProgress;
    std::int64_t lastBytes = -1;
};

} // namespace Tessivar::Utils
