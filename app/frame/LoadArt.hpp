#pragma once

#include "app/frame/ElementPalette.hpp"
#include "app/frame/PaintOptions.hpp"

#include <filesystem>

namespace Frame {

/// Fills `options` with all the art of the content: the element icons, the cards' elements and the
/// elements' characters and shots in `variant` (`ElementPalette`), and the drawings of everything else
/// (`ArtBook`). Throws `Reflect::LoadError` naming the file when one is missing or broken.
void LoadArt(PaintOptions& options, const std::filesystem::path& contentRoot, PaletteVariant variant);

} // namespace Frame
