#pragma once

#include "engine/render/PixelBuffer.hpp"

#include <memory>
#include <vector>

namespace Engine {

/// Whether a texture keeps smaller copies of itself, each level half the size of the one before, down to 1×1.
enum class MipChain { No, Yes };

/// A 2D texture of 32-bit RGBA pixels. Its pixels are edited in memory; `Apply` uploads them (with the
/// smaller levels rebuilt), and the uploaded levels are what drawing would use.
class Texture2D {
public:
    /// Transparent black; throws `std::invalid_argument` for a side outside 1..PixelBuffer::MaxSide.
    Texture2D(int width, int height, MipChain mipChain = MipChain::Yes);

    int Width() const { return pixels.Width(); }
    int Height() const { return pixels.Height(); }
    bool HasMipChain() const { return mipChain == MipChain::Yes; }
    /// 1 without a mip chain; with one, a level for every halving of the longer side down to 1.
    int MipmapCount() const { return static_cast<int>(uploaded.size()); }

    /// The pixel at column x, row y (from the bottom); throws `std::out_of_range` outside the texture.
    Color32 GetPixel(int x, int y) const { return pixels.GetPixel(x, y); }
    void SetPixel(int x, int y, Color32 color) { pixels.SetPixel(x, y, color); }
    /// Every pixel, row after row from the bottom up.
    const std::vector<Color32>& GetPixels32() const { return pixels.Pixels(); }
    /// Throws `std::invalid_argument` unless there are width × height pixels.
    void SetPixels32(std::vector<Color32> values) { pixels.SetPixels(std::move(values)); }

    /// Copies the rectangle `source` of the active render target into the texture with its lower-left
    /// corner at (x, y). Throws `InvalidOperationError` when no render texture is active and
    /// `std::out_of_range` (changing nothing) unless the rectangle fits in both.
    void ReadPixels(PixelRect source, int x, int y);
    /// Uploads the pixels as level 0 and rebuilds every smaller level from them.
    void Apply();
    /// What the last `Apply` uploaded at `level` (0 is the full size); transparent black before any.
    /// Throws `std::out_of_range` for a level the texture does not have.
    const PixelBuffer& Uploaded(int level = 0) const;

private:
    MipChain mipChain;
    PixelBuffer pixels;
    std::vector<PixelBuffer> uploaded;
};

/// How sprites and callers hold a texture: shared, like an asset.
using TextureRef = std::shared_ptr<Texture2D>;

} // namespace Engine
