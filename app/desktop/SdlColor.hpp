#pragma once

#include "engine/core/Math.hpp"

#include <SDL.h>

namespace Desktop {

/// A colour as SDL bytes, each channel held in [0, 1] first (not-a-number reads as 0).
SDL_Color ToSdl(Engine::Color color);

} // namespace Desktop
