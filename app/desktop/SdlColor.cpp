#include "app/desktop/SdlColor.hpp"

#include <cmath>

namespace Desktop {

namespace {
Uint8 ToByte(float channel) {
    if (!(channel > 0))
        return 0;
    if (channel >= 1)
        return 255;
    return static_cast<Uint8>(std::lround(channel * 255));
}
} // namespace

SDL_Color ToSdl(Engine::Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

} // namespace Desktop
