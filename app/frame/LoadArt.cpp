/*
 * Combines the palette's art with the art book's; both are read before `options` changes, so a
 * failed read leaves it untouched.
 */
#include "app/frame/LoadArt.hpp"

#include "app/frame/ArtBook.hpp"

namespace Frame {

void LoadArt(PaintOptions& options, const std::filesystem::path& contentRoot, PaletteVariant variant) {
    const ElementPalette palette = ElementPalette::Read(contentRoot);
    ArtBook book = ArtBook::Read(contentRoot);
    options.drawings = palette.Icons(variant);
    // `merge` adds only missing names, so an element icon wins over a book drawing.
    options.drawings.merge(book.sprites);
    options.panels = std::move(book.panels);
    options.modelDrawings = palette.IconsByElement(variant);
    options.bodyArt = palette.BodyArt(variant);
    options.worldArt = palette.ShotArt(variant);
    options.worldArt.merge(book.world);
    options.debugMaterials = std::move(book.debugOnly);
}

} // namespace Frame
