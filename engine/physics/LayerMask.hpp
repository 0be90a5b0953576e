#pragma once

#include <cstdint>
#include <initializer_list>

namespace Engine {

/// Scene-object layers run from 0 to `LayerCount` - 1.
constexpr int LayerCount = 32;

/// Whether `layer` is one of the layers (0 to 31).
constexpr bool IsLayer(int layer) {
    return layer >= 0 && layer < LayerCount;
}

/// A set of layers, one bit per layer, that selects which colliders a query or a mover sees.
struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask None() { return {0}; }
    /// The mask of the given layers; numbers outside 0 to 31 add nothing.
    static constexpr LayerMask Of(std::initializer_list<int> layers) {
        LayerMask mask;
        for (int layer : layers)
            mask = mask.With(layer);
        return mask;
    }

    /// A layer outside 0 to 31 is in no mask, not even `All()`.
    constexpr bool Contains(int layer) const { return IsLayer(layer) && ((bits >> layer) & 1u) != 0; }
    constexpr LayerMask With(int layer) const {
        return IsLayer(layer) ? LayerMask{bits | (1u << layer)} : *this;
    }
    constexpr LayerMask Without(int layer) const {
        return IsLayer(layer) ? LayerMask{bits & ~(1u << layer)} : *this;
    }

    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return {a.bits | b.bits}; }
    friend constexpr LayerMask operator&(LayerMask a, LayerMask b) { return {a.bits & b.bits}; }
    friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

} // namespace Engine
