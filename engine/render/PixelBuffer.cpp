#include "engine/render/PixelBuffer.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {
std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}
std::string RectText(PixelRect rect) {
    return "(" + std::to_string(rect.x) + ", " + std::to_string(rect.y) + ", " + std::to_string(rect.width) +
           ", " + std::to_string(rect.height) + ")";
}
} // namespace

PixelBuffer::PixelBuffer(int w, int h) : width(w), height(h) {
    if (w < 1 || h < 1 || w > MaxSide || h > MaxSide)
        throw std::invalid_argument("A pixel buffer of " + SizeText(w, h) +
                                    " is not possible: each side must be 1 to " + std::to_string(MaxSide));
    pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
}

std::size_t PixelBuffer::IndexOf(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw std::out_of_range("Pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside " +
                                SizeText(width, height));
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

Color32 PixelBuffer::GetPixel(int x, int y) const {
    return pixels[IndexOf(x, y)];
}

void PixelBuffer::SetPixel(int x, int y, Color32 color) {
    pixels[IndexOf(x, y)] = color;
}

void PixelBuffer::Fill(Color32 color) {
    std::fill(pixels.begin(), pixels.end(), color);
}

void PixelBuffer::CopyFrom(const PixelBuffer& source, PixelRect rect, int x, int y) {
    if (!rect.LiesWithin(source.width, source.height))
        throw std::out_of_range("The rectangle " + RectText(rect) + " lies outside the source of " +
                                SizeText(source.width, source.height));
    if (!PixelRect{x, y, rect.width, rect.height}.LiesWithin(width, height))
        throw std::out_of_range("The rectangle " + RectText(rect) + " placed at (" + std::to_string(x) +
                                ", " + std::to_string(y) + ") lies outside the target of " +
                                SizeText(width, height));
    if (&source == this) {
        const PixelBuffer before = source; // rows of an overlapping copy must not read rows it wrote
        CopyFrom(before, rect, x, y);
        return;
    }
    for (int row = 0; row < rect.height; ++row) {
        auto from = source.pixels.begin() + static_cast<std::ptrdiff_t>(source.IndexOf(rect.x, rect.y + row));
        std::copy(from, from + rect.width, pixels.begin() + static_cast<std::ptrdiff_t>(IndexOf(x, y + row)));
    }
}

void PixelBuffer::SetPixels(std::vector<Color32> values) {
    if (values.size() != pixels.size())
        throw std::invalid_argument(std::to_string(values.size()) + " pixels given for a buffer of " +
                                    SizeText(width, height));
    pixels = std::move(values);
}

} // namespace Engine
