#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"

#include <optional>
#include <utility>

namespace Engine {

/// The size of the screen in pixels, onto which root canvases map their UI units. Screen points are
/// measured in pixels from the lower-left corner, y upwards. The driver (tests, headless run, desktop
/// front-end) sets it; it starts as a portrait phone screen. It also carries full screen between the game,
/// which asks for it, and a front-end that has such a thing, which says so and carries the request out.
class Screen final : public WorldService {
public:
    static constexpr Vector2 DefaultSize{1080, 1920};

    explicit Screen(World& /*world*/) {}

    Vector2 Size() const { return size; }
    /// Throws `std::invalid_argument` unless both sides are finite and above zero.
    void SetSize(Vector2 pixels);

    /// Whether the front-end can fill the screen with the game (a desktop window can; headless runs cannot).
    bool CanFullscreen() const { return canFullscreen; }
    void SetCanFullscreen(bool value) { canFullscreen = value; }
    /// Whether the game fills the screen now, as the front-end reports it.
    bool Fullscreen() const { return fullscreen; }
    void SetFullscreen(bool value) { fullscreen = value; }
    /// Asks the front-end to fill the screen (true) or leave it (false); the last request counts.
    void RequestFullscreen(bool value) { fullscreenRequest = value; }
    /// The request not yet carried out, once: the front-end takes it.
    std::optional<bool> TakeFullscreenRequest() { return std::exchange(fullscreenRequest, std::nullopt); }

private:
    Vector2 size = DefaultSize;
    bool canFullscreen = false;
    bool fullscreen = false;
    std::optional<bool> fullscreenRequest;
};

} // namespace Engine
