#pragma once

#include "app/frame/PaintOptions.hpp"
#include "engine/system/PreferencesStore.hpp"

#include <filesystem>
#include <string_view>

namespace Frame {

/// `LoadArt` in the palette variant the preferences choose (`HighContrastKey`). Content whose art cannot be
/// read leaves everything drawn as swatches, with one warning that starts with `who` ("desktop: ").
void LoadPreferredArt(PaintOptions& paint, const std::filesystem::path& contentRoot,
                      const Engine::PreferencesStore& preferences, std::string_view who);

} // namespace Frame
