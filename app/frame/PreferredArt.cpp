#include "app/frame/PreferredArt.hpp"

#include "app/frame/LoadArt.hpp"
#include "engine/core/Log.hpp"
#include "engine/reflect/Contexts.hpp"

#include <string>

namespace Frame {

void LoadPreferredArt(PaintOptions& paint, const std::filesystem::path& contentRoot,
                      const Engine::PreferencesStore& preferences, std::string_view who) {
    paint.screenShake = preferences.GetInt(ReducedMotionKey) != 1;
    try {
        const auto variant = preferences.GetInt(HighContrastKey) == 1 ? PaletteVariant::HighContrast
                                                                      : PaletteVariant::Standard;
        LoadArt(paint, contentRoot, variant);
    } catch (const Engine::Reflect::LoadError& e) {
        Engine::Log::Warning(std::string(who) + "the art is drawn as swatches: " + e.what());
    }
}

} // namespace Frame
