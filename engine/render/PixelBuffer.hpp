#pragma once

#include "engine/render/Color32.hpp"
#include "engine/render/PixelRect.hpp"

#include <vector>

namespace Engine {

/// Width × height 32-bit RGBA pixels in memory, row after row from the bottom row up.
class PixelBuffer {
public:
    /// The largest side a buffer may have, as graphics devices cap texture sizes.
    static constexpr int MaxSide = 16384;

    /// Transparent black pixels. Throws `std::invalid_argument` unless both sides lie in 1..MaxSide.
    PixelBuffer(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }

    /// The pixel at column x, row y; throws `std::out_of_range` outside the buffer.
    Color32 GetPixel(int x, int y) const;
    /// Throws `std::out_of_range` outside the buffer.
    void SetPixel(int x, int y, Color32 color);
    /// Sets every pixel to `color`.
    void Fill(Color32 color);
    /// Copies the pixels of `rect` in `source` here, with the rectangle's lower-left corner at (x, y).
    /// Throws `std::out_of_range` (changing nothing) unless the rectangle lies inside both buffers.
    void CopyFrom(const PixelBuffer& source, PixelRect rect, int x, int y);

    /// Every pixel, row after row from the bottom up.
    const std::vector<Color32>& Pixels() const { return pixels; }
    /// Replaces every pixel; throws `std::invalid_argument` unless there are width × height of them.
    void SetPixels(std::vector<Color32> values);

    friend bool operator==(const PixelBuffer&, const PixelBuffer&) = default;

private:
    std::size_t IndexOf(int x, int y) const;

    int width;
    int height;
    std::vector<Color32> pixels;
};

} // namespace Engine
