#pragma once

#include "app/frame/PaintOptions.hpp"
#include "engine/system/PreferencesStore.hpp"

#include <filesystem>
#include <string_view>

namespace Frame {

/// The preference that, at 1, keeps the world from shaking (`PaintOptions::screenShake`).
inline constexpr std::string_view ReducedMotionKey = "motion.reduced";

/// `LoadArt` in the palette variant the preferences choose (`HighContrastKey`), and the shake they allow
/// (`ReducedMotionKey`). Content whose art cannot be read leaves everything drawn as swatches, with one
/// warning that starts with `who` ("desktop: ").
void LoadPreferredArt(PaintOptions& paint, const std::filesystem::path& contentRoot,
                      const Engine::PreferencesStore& preferences, std::string_view who);

} // namespace Frame
