#pragma once

#include "engine/render/Bounds.hpp"
#include "engine/render/PixelRect.hpp"
#include "engine/render/Texture2D.hpp"

#include <memory>

namespace Engine {

/// A picture made of a rectangle of a texture, placed around a pivot and sized by its pixels per unit.
class Sprite {
public:
    /// The pixels per world unit a sprite gets unless told otherwise.
    static constexpr float DefaultPixelsPerUnit = 100;

    /// `pivot` is relative to `rect`: (0, 0) its lower-left corner, (1, 1) its upper-right one. Throws
    /// `std::invalid_argument` without a texture, for a rectangle that is empty or not inside the texture,
    /// for a non-finite pivot, or unless `pixelsPerUnit` is finite and above zero.
    Sprite(TextureRef texture, PixelRect rect, Vector2 pivot, float pixelsPerUnit = DefaultPixelsPerUnit);

    const TextureRef& Texture() const { return texture; }
    /// The part of the texture shown, in pixels.
    PixelRect Rect() const { return rect; }
    /// The pivot relative to the rectangle.
    Vector2 Pivot() const { return pivot; }
    /// The pivot in pixels from the rectangle's lower-left corner.
    Vector2 PivotPixels() const;
    float PixelsPerUnit() const { return pixelsPerUnit; }
    /// The box the sprite covers in its object's own space, in world units, with the pivot at the origin;
    /// flat in z.
    Bounds LocalBounds() const;

private:
    TextureRef texture;
    PixelRect rect;
    Vector2 pivot;
    float pixelsPerUnit;
};

/// How callers hold a sprite: shared, like an asset.
using SpriteRef = std::shared_ptr<Sprite>;

} // namespace Engine
