#pragma once

#include "app/desktop/Capture.hpp"
#include "engine/core/World.hpp"
#include "engine/media/MediaTypes.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/render/RenderTypes.hpp"
#include "engine/ui/Screen.hpp"
#include "engine/ui/UiTypes.hpp"

#include <SDL.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>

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

// Colours of the fixture board and of the painter's defaults, as bytes.
inline constexpr Rgb Background{20, 23, 28};
inline constexpr Rgb Floor{77, 77, 77};
inline constexpr Rgb Red{255, 0, 0};
inline constexpr Rgb Green{0, 255, 0};
inline constexpr Rgb Blue{0, 0, 255};
inline constexpr Rgb Yellow{255, 255, 0};
inline constexpr Rgb Cyan{0, 255, 255};
inline constexpr Rgb White{255, 255, 255};
inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb Wall{107, 112, 128};
inline constexpr Rgb HeroFire{255, 128, 0};
inline constexpr Rgb ButtonGrey{128, 128, 128};

/// A world with the board of tests/fixtures/desktop loaded: a top-down camera whose view is 20 world
/// units tall, a floor, a red crate at the upper left, a wall, a finish trigger, a round hero, a playing
/// and a stopped effect, and two canvases of 400 × 300 units with images, a label and a button, on a screen
/// of 400 × 300 pixels.
class BoardFixture : public ::testing::Test {
protected:
    static constexpr float Step = 1.0f / 60;

    BoardFixture() { LoadBoard(world); }

    /// Loads the board into `target` and runs its first frame.
    static void LoadBoard(Engine::World& target) {
        Engine::RegisterUiTypes();
        Engine::RegisterRenderTypes();
        Engine::RegisterPhysicsTypes();
        Engine::RegisterMediaTypes();
        target.SetContentRoot(std::string(ELEMENTS_TEST_FIXTURES) + "/desktop");
        target.LoadScene("Board");
        target.Service<Engine::Screen>().SetSize({400, 300});
        target.Tick(Step);
    }
    /// The object of that name, inactive ones included.
    static Engine::GameObject& ObjectIn(Engine::World& target, std::string_view name) {
        Engine::GameObject* found = nullptr;
        target.ForEachObject(Engine::Include::Inactive, [&](Engine::GameObject& o) {
            if (o.name == name)
                found = &o;
            return found == nullptr;
        });
        if (!found)
            throw std::runtime_error("the board has no object " + std::string(name));
        return *found;
    }
    Engine::GameObject& Object(std::string_view name) { return ObjectIn(world, name); }

    Desktop::SurfacePtr Render(int width = 400, int height = 300, Desktop::PaintOptions options = Hidden()) {
        Desktop::SurfacePtr picture = Desktop::RenderOffscreen(world, width, height, options);
        if (!picture)
            throw std::runtime_error("the offscreen picture failed");
        return picture;
    }
    /// Paint options that keep sprite names out, so that swatches are one colour.
    static Desktop::PaintOptions Hidden() {
        Desktop::PaintOptions options;
        options.spriteNames = Desktop::SpriteNames::Hidden;
        return options;
    }

    Engine::World world;
};

} // namespace DesktopTests
