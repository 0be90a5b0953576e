#pragma once

#include "app/frame/ElementPalette.hpp"
#include "app/frame/PaintOptions.hpp"
#include "engine/system/PreferencesStore.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Frame {

/// The preference that, at 1, keeps the world from shaking (`PaintOptions::screenShake`).
inline constexpr std::string_view ReducedMotionKey = "motion.reduced";

/// The art of `LoadArt` in the palette variant the preferences choose
/// (`Tessivar::MainMenu::HighContrastKey`), loaded again whenever that choice changes, so that the settings'
/// palette shows from the next frame, and the shake they allow (`ReducedMotionKey`). Content whose art cannot
/// be read leaves everything drawn as swatches, with one warning that starts with `who` ("desktop: ").
class PreferredArt {
public:
    PreferredArt(std::filesystem::path contentRoot, const Engine::PreferencesStore& preferences,
                 std::string who);

    /// Sets the shake, and loads the art into `paint` when the preferences choose another variant than the
    /// one loaded last (the first call always loads); true when it loaded.
    bool Follow(PaintOptions& paint);
    /// The variant loaded last; none before the first `Follow`.
    std::optional<PaletteVariant> Loaded() const { return loaded; }

private:
    std::filesystem::path contentRoot;
    const Engine::PreferencesStore& preferences;
    std::string who;
    std::optional<PaletteVariant> loaded;
};

} // namespace Frame
