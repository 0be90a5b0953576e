#pragma once

#include "engine/nrbf/MemberType.hpp"
#include "engine/nrbf/Value.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine::Nrbf {

/// The shape of an array, numbered as on the wire.
enum class ArrayShape : std::uint8_t {
    /// One dimension from index 0.
    Single = 0,
    /// One dimension of arrays.
    Jagged = 1,
    /// Several dimensions (`lengths`).
    Rectangular = 2,
    /// One dimension with a lower bound (`lowerBounds`).
    SingleOffset = 3,
    /// One dimension of arrays with a lower bound.
    JaggedOffset = 4,
    /// Several dimensions with lower bounds.
    RectangularOffset = 5,
};

/// An array: element type, shape and items.
struct ArrayValue {
    /// Declared type of the items.
    MemberType elementType;
    /// The items, row-major for rectangular shapes. Primitive element types need primitives of that kind.
    std::vector<Value> items;
    /// Shape; single-dimensional from index 0 unless said otherwise.
    ArrayShape shape = ArrayShape::Single;
    /// Length of each dimension, for the rectangular shapes only (their product is `items.size()`); the
    /// one-dimensional shapes take their length from `items`.
    std::vector<std::int32_t> lengths;
    /// Lower bound of each dimension, for the offset shapes only.
    std::vector<std::int32_t> lowerBounds;

    /// Number of dimensions.
    std::size_t Rank() const;
    /// Whether the shape has several dimensions.
    bool IsRectangular() const;
    /// Whether the shape carries lower bounds.
    bool HasLowerBounds() const;
};

} // namespace Engine::Nrbf
