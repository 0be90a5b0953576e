#pragma once

#include <cstddef>

namespace NrbfTests {

/// Watches heap use while it exists: the largest single request and the peak of bytes held beyond
/// those held when it was made. This executable replaces the global allocation functions to see them.
/// Only one probe at a time.
class AllocationProbe {
public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;

    /// Largest single request in bytes since the probe was made.
    std::size_t Largest() const;
    /// Most bytes held at once beyond those held when the probe was made.
    std::size_t PeakGrowth() const;
};

} // namespace NrbfTests
