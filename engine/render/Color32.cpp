#include "engine/render/Color32.hpp"

#include <cmath>

namespace Engine {

namespace {
uint8_t ToChannel(float value) {
    // Clamp01 reads a NaN as 0 (casting a NaN would be undefined). nearbyint rounds in the default mode, to
    // nearest with halves to even: 0.5 * 255 = 127.5 gives 128.
    return static_cast<uint8_t>(std::nearbyint(Clamp01(value) * 255.0f));
}
} // namespace

Color32 ToColor32(Color color) {
    return {ToChannel(color.r), ToChannel(color.g), ToChannel(color.b), ToChannel(color.a)};
}

Color ToColor(Color32 color) {
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

} // namespace Engine
