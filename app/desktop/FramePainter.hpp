#pragma once

#include "app/desktop/PaintOptions.hpp"
#include "app/desktop/TextCache.hpp"
#include "app/desktop/UiPainter.hpp"

#include <SDL.h>

namespace Engine {
class World;
}

namespace Desktop {

/// Draws whole frames onto one SDL renderer: the background, the world from above (`PaintWorld`), then
/// the UI (`UiPainter`). Keeps the texts it drew for the next frame.
class FramePainter {
public:
    FramePainter(SDL_Renderer* renderer, PaintOptions options);

    /// Draws one frame at the renderer's output size, which should be what the world's `Engine::Screen`
    /// holds. Nothing is presented.
    void Paint(Engine::World& world);

private:
    SDL_Renderer* renderer;
    PaintOptions options;
    TextCache texts;
    UiPainter ui;
};

} // namespace Desktop
