#pragma once

#include "engine/render/PixelBuffer.hpp"

#include <memory>

namespace Engine {

/// A render target in memory: what a camera would draw into, as 32-bit RGBA pixels. Nothing is rendered;
/// callers draw by setting its pixels.
class RenderTexture {
public:
    /// Transparent black; throws `std::invalid_argument` for a side outside 1..PixelBuffer::MaxSide.
    RenderTexture(int width, int height) : pixels(width, height) {}

    int Width() const { return pixels.Width(); }
    int Height() const { return pixels.Height(); }
    /// The drawn pixels.
    PixelBuffer& Pixels() { return pixels; }
    const PixelBuffer& Pixels() const { return pixels; }

private:
    PixelBuffer pixels;
};

/// How the active target and callers hold a render texture: shared, like an asset.
using RenderTextureRef = std::shared_ptr<RenderTexture>;

} // namespace Engine
