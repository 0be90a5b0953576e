#pragma once

#include "app/desktop/TextCache.hpp"
#include "app/frame/FrameDescription.hpp"
#include "app/frame/PaintOptions.hpp"

#include <SDL.h>

namespace Engine {
class World;
}

namespace Desktop {

/// Draws whole frames onto one SDL renderer from their description (`Frame::DescribeFrame`). Keeps the
/// texts it drew for the next frame. Sprites are drawn as their swatch: the window has no pictures yet.
class FramePainter {
public:
    FramePainter(SDL_Renderer* renderer, Frame::PaintOptions options);

    /// Describes and draws one frame at the renderer's output size, which should be what the world's
    /// `Engine::Screen` holds. Nothing is presented.
    void Paint(Engine::World& world);
    /// Draws `frame` over the whole target. Nothing is presented.
    void Draw(const Frame::FrameDescription& frame);
    /// Shows the debug shapes if hidden, else hides them (F3).
    void ToggleDebugShapes();
    /// How it draws; changes show from the next frame (the settings' palette).
    Frame::PaintOptions& Options() { return options; }

private:
    void DrawText(const Frame::Text& text);

    SDL_Renderer* renderer;
    Frame::PaintOptions options;
    TextCache texts;
};

} // namespace Desktop
