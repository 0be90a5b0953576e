#include "engine/render/Sprite.hpp"

#include <cmath>
#include <stdexcept>

namespace Engine {

Sprite::Sprite(TextureRef tex, PixelRect area, Vector2 pivotPoint, float perUnit)
    : texture(std::move(tex)), rect(area), pivot(pivotPoint), pixelsPerUnit(perUnit) {
    if (!texture)
        throw std::invalid_argument("A sprite needs a texture");
    if (!rect.LiesWithin(texture->Width(), texture->Height()))
        throw std::invalid_argument("A sprite's rectangle must have pixels and lie inside its texture");
    if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y))
        throw std::invalid_argument("A sprite's pivot must be finite");
    if (!std::isfinite(pixelsPerUnit) || pixelsPerUnit <= 0)
        throw std::invalid_argument("A sprite's pixels per unit must be finite and above zero");
}

Vector2 Sprite::PivotPixels() const {
    return {pivot.x * static_cast<float>(rect.width), pivot.y * static_cast<float>(rect.height)};
}

Bounds Sprite::LocalBounds() const {
    const Vector3 size{static_cast<float>(rect.width) / pixelsPerUnit,
                       static_cast<float>(rect.height) / pixelsPerUnit, 0};
    return {{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0}, size};
}

} // namespace Engine
