#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"

namespace Engine {

/// The size of the screen in pixels, onto which root canvases map their UI units. Screen points are
/// measured in pixels from the lower-left corner, y upwards. The driver (tests, headless run, desktop
/// front-end) sets it; it starts as a portrait phone screen.
class Screen final : public WorldService {
public:
    static constexpr Vector2 DefaultSize{1080, 1920};

    explicit Screen(World& /*world*/) {}

    Vector2 Size() const { return size; }
    /// Throws `std::invalid_argument` unless both sides are finite and above zero.
    void SetSize(Vector2 pixels);

private:
    Vector2 size = DefaultSize;
};

} // namespace Engine
