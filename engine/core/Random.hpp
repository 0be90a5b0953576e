#pragma once

#include <cstdint>

namespace Engine {

/// The engine's seedable random numbers. A fixed algorithm (xoshiro128**) so that a seed gives the same
/// sequence on every platform and standard library.
class Random {
public:
    explicit Random(uint32_t seed = 1) { Seed(seed); }
    void Seed(uint32_t seed);

    /// An integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    /// A float in [min, max], both ends included.
    float Range(float min, float max);
    /// A float in [0, 1).
    float Value();
    uint32_t NextUInt();

    /// The engine-wide generator.
    static Random& Shared();

private:
    uint32_t s[4];
};

} // namespace Engine
