#include "app/desktop/FramePainter.hpp"

#include "app/desktop/ColorMath.hpp"
#include "app/desktop/WorldPainter.hpp"

namespace Desktop {

FramePainter::FramePainter(SDL_Renderer* target, PaintOptions paintOptions)
    : renderer(target), options(std::move(paintOptions)), texts(target, options.fontPath),
      ui(target, texts, options) {
}

void FramePainter::Paint(Engine::World& world) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const SDL_Color background = ToSdl(options.background);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
    SDL_RenderClear(renderer);
    const Engine::Vector2 size{static_cast<float>(width), static_cast<float>(height)};
    PaintWorld(renderer, world, size);
    ui.Paint(world, size);
    texts.EndFrame();
}

} // namespace Desktop
