#pragma once

#include "app/frame/Drawing.hpp"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace Frame {

/// The drawings of everything that is not an element, read from the content file `art.json`:
///   {"sprites": {sprite name: [shape, ...]}, "panels": {sprite name: [shape, ...]},
///    "world": {material name or "material/animator state": {"fit"?: "square" | "stretch" | "tile",
///                                                           "shapes": [shape, ...]}},
///    "debugOnly": [material name, ...]}
/// where a shape is {"polygon": [[x, y], ...] | "circle": [x, y, radius], "from"?, "to"?,
/// "color": [r, g, b] or [r, g, b, a]} in the drawing's square from (-1, -1) to (1, 1).
struct ArtBook {
    /// The file, under the content root.
    static constexpr std::string_view FileName = "art.json";

    /// Reads the book of the content root; throws `Reflect::LoadError` naming the file and the path inside
    /// it when it is missing or broken.
    static ArtBook Read(const std::filesystem::path& contentRoot);

    /// UI pictures by sprite name, drawn in their image's middle square.
    std::map<std::string, Drawing, std::less<>> sprites;
    /// UI pictures by sprite name, stretched over their whole image (card plates, buttons).
    std::map<std::string, Drawing, std::less<>> panels;
    /// What world objects wear, by their renderer's material name; "Door/open" is the look of a "Door"
    /// while the object's animator is in its "open" state.
    std::map<std::string, WorldArt, std::less<>> world;
    /// Materials of what only the authoring needs to see (spawn points): drawn in the debug overlay only.
    std::set<std::string, std::less<>> debugOnly;
};

} // namespace Frame
