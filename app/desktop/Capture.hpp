#pragma once

#include "app/desktop/SdlHandles.hpp"
#include "app/frame/PaintOptions.hpp"

#include <SDL.h>
#include <filesystem>
#include <string>

namespace Engine {
class World;
}

namespace Desktop {

/// The pixel format of every picture made here: one 32-bit word per pixel, alpha, red, green, blue.
inline constexpr Uint32 CaptureFormat = SDL_PIXELFORMAT_ARGB8888;

/// Sets the world's `Engine::Screen` to `width` × `height` pixels, lays its canvases out for it and draws
/// one frame of it, as the window would, with SDL's software renderer; needs no display. The world is not
/// stepped. Throws `std::invalid_argument` for a size without area; null (with an error logged) when SDL
/// fails.
SurfacePtr RenderOffscreen(Engine::World& world, int width, int height,
                           const Frame::PaintOptions& options = {});
/// What `renderer` has drawn so far in this frame (call it before presenting); null on failure, with
/// the reason in `error`.
SurfacePtr CaptureRenderer(SDL_Renderer* renderer, std::string& error);
/// Writes `surface` as a BMP file; false with the reason in `error` when it cannot.
bool SaveBmp(SDL_Surface* surface, const std::filesystem::path& path, std::string& error);

} // namespace Desktop
