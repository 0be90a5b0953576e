#include "game/utils/objects/ColorExtensions.hpp"

#include "game/utils/objects/ColorConversion.hpp"

namespace Tessivar::Utils {

std::string ToHex(Engine::Color32 color, std::string_view prefix) {
    return ColorToHex(color, prefix);
}

std::string ToHex(Engine::Color color, std::string_view prefix) {
    return ColorToHex(Engine::ToColor32(color), prefix);
}

} // namespace Tessivar::Utils
