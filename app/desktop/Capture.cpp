#include "app/desktop/Capture.hpp"

#include "app/desktop/FramePainter.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Screen.hpp"

#include <stdexcept>

namespace Desktop {

SurfacePtr RenderOffscreen(Engine::World& world, int width, int height, const Frame::PaintOptions& options) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("An offscreen picture needs a width and a height above 0");
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, CaptureFormat)};
    if (!surface) {
        Engine::Log::Error(std::string("desktop: no offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    if (!renderer) {
        Engine::Log::Error(std::string("desktop: no software renderer: ") + SDL_GetError());
        return nullptr;
    }
    world.Service<Engine::Screen>().SetSize({static_cast<float>(width), static_cast<float>(height)});
    Engine::Canvas::LayOutAll(world);
    {
        FramePainter painter(renderer.get(), options);
        painter.Paint(world);
    }
    SDL_RenderFlush(renderer.get());
    return surface;
}

SurfacePtr CaptureRenderer(SDL_Renderer* renderer, std::string& error) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        error = std::string("the window has no size to capture: ") + SDL_GetError();
        return nullptr;
    }
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, CaptureFormat)};
    if (!surface) {
        error = SDL_GetError();
        return nullptr;
    }
    if (SDL_RenderReadPixels(renderer, nullptr, CaptureFormat, surface->pixels, surface->pitch) != 0) {
        error = std::string("the window's pixels cannot be read: ") + SDL_GetError();
        return nullptr;
    }
    return surface;
}

bool SaveBmp(SDL_Surface* surface, const std::filesystem::path& path, std::string& error) {
    if (!surface) {
        error = "there is no picture to save";
        return false;
    }
    // Plain 24-bit pixels: every viewer reads them, and no alpha channel can make the picture look empty.
    SurfacePtr opaque{SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_BGR24, 0)};
    if (!opaque) {
        error = std::string("cannot convert the picture: ") + SDL_GetError();
        return false;
    }
    if (SDL_SaveBMP(opaque.get(), path.c_str()) != 0) {
        error = "cannot write " + path.string() + ": " + SDL_GetError();
        return false;
    }
    return true;
}

} // namespace Desktop
