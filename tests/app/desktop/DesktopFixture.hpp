#pragma once

#include "app/desktop/Capture.hpp"
#include "engine/core/World.hpp"
#include "engine/media/MediaTypes.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/render/RenderTypes.hpp"
#include "engine/ui/Screen.hpp"
#include "engine/ui/UiTypes.hpp"
#include "tests/app/desktop/support/Pictures.hpp"

#include <SDL.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>

namespace DesktopTests {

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

    Desktop::SurfacePtr Render(int width = 400, int height = 300, Frame::PaintOptions options = Defaults()) {
        Desktop::SurfacePtr picture = Desktop::RenderOffscreen(world, width, height, options);
        if (!picture)
            throw std::runtime_error("the offscreen picture failed");
        return picture;
    }
    /// The paint options of the window.
    static Frame::PaintOptions Defaults() { return {}; }

    Engine::World world;
};

} // namespace DesktopTests
