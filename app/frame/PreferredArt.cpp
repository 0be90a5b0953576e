/*
 * Compares the preferred palette with the one loaded last and reads the art again only when they
 * differ.
 */
#include "app/frame/PreferredArt.hpp"

#include "app/frame/LoadArt.hpp"
#include "engine/core/Log.hpp"
#include "engine/reflect/Contexts.hpp"
#include "game/menu/SettingKeys.hpp"

#include <utility>

namespace Frame {

PreferredArt::PreferredArt(std::filesystem::path root, const Engine::PreferencesStore& store,
                           std::string name)
    : contentRoot(std::move(root)), preferences(store), who(std::move(name)) {
}

bool PreferredArt::Follow(PaintOptions& paint) {
    // Set before the early return, so the shake follows the preference on each call.
    paint.screenShake = preferences.GetInt(ReducedMotionKey) != 1;
    const auto variant = preferences.GetInt(Tessivar::MainMenu::HighContrastKey) == 1
                             ? PaletteVariant::HighContrast
                             : PaletteVariant::Standard;
    // An empty `loaded` equals no variant, so the first call goes on to load.
    if (loaded == variant)
        return false;
    // Broken art is reported once: the variant counts as loaded, swatches and all.
    loaded = variant;
    try {
        LoadArt(paint, contentRoot, variant);
    } catch (const Engine::Reflect::LoadError& e) {
        Engine::Log::Warning(who + "the art is drawn as swatches: " + e.what());
    }
    // True after a caught load error as well.
    return true;
}

} // namespace Frame
