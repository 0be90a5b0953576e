#pragma once

#include "app/desktop/Capture.hpp"

#include <SDL.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>

namespace DesktopTests {

/// One pixel as bytes.
struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
    friend std::ostream& operator<<(std::ostream& out, Rgb c) {
        return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
};

/// The pixel at (x, y) from the upper-left corner of a picture in the capture format.
inline Rgb PixelAt(const SDL_Surface& surface, int x, int y) {
    EXPECT_EQ(surface.format->format, Desktop::CaptureFormat);
    if (x < 0 || y < 0 || x >= surface.w || y >= surface.h) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") lies outside the picture";
        return {};
    }
    const auto* row =
        static_cast<const uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
    uint32_t word = 0;
    std::memcpy(&word, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
    return {static_cast<int>((word >> 16) & 0xFF), static_cast<int>((word >> 8) & 0xFF),
            static_cast<int>(word & 0xFF)};
}

/// Whether two colours differ by at most `tolerance` in every channel.
inline bool Near(Rgb a, Rgb b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

/// How many pixels of the box from (x0, y0) to (x1, y1), exclusive, are not near `colour`.
inline int CountDifferent(const SDL_Surface& surface, int x0, int y0, int x1, int y1, Rgb colour,
                          int tolerance = 2) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += Near(PixelAt(surface, x, y), colour, tolerance) ? 0 : 1;
    return count;
}

/// A saved screenshot, read back in the capture format; null when it cannot be read.
inline Desktop::SurfacePtr LoadPicture(const std::filesystem::path& path) {
    Desktop::SurfacePtr file{SDL_LoadBMP(path.c_str())};
    if (!file)
        return nullptr;
    return Desktop::SurfacePtr{SDL_ConvertSurfaceFormat(file.get(), Desktop::CaptureFormat, 0)};
}

} // namespace DesktopTests
