#include "engine/nrbf/ArrayValue.hpp"

namespace Engine::Nrbf {

std::size_t ArrayValue::Rank() const {
    return IsRectangular() ? lengths.size() : 1;
}

bool ArrayValue::IsRectangular() const {
    return shape == ArrayShape::Rectangular || shape == ArrayShape::RectangularOffset;
}

bool ArrayValue::HasLowerBounds() const {
    return shape == ArrayShape::SingleOffset || shape == ArrayShape::JaggedOffset ||
           shape == ArrayShape::RectangularOffset;
}

} // namespace Engine::Nrbf
