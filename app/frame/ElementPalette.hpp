#pragma once

#include "app/frame/Drawing.hpp"
#include "engine/core/Math.hpp"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Frame {

/// Which colours the elements wear: the standard ones, or the high-contrast ones of the settings.
enum class PaletteVariant { Standard, HighContrast };

/// The one palette of the elements, read from the content file `palette.json`: per element its colour,
/// its high-contrast colour and its icon, a vector drawing whose shapes take the element's colour, lighter
/// or darker by their "tone":
///   {"elements": {"Fire": {"color": [r, g, b], "highContrast": [r, g, b],
///                          "icon": [{"polygon": [[x, y], ...], "tone"?: -1 to 1} |
///                                   {"circle": [x, y, radius], "from"?: degrees, "to"?: degrees, "tone"?}]},
///                 ...},
///    "enemyShade": factor on an enemy's colour}
class ElementPalette {
public:
    /// The file, under the content root.
    static constexpr std::string_view FileName = "palette.json";

    struct Entry {
        std::string element;
        Engine::Color color;
        Engine::Color highContrast;
        /// The icon's shapes with their tones, before the colour is applied.
        std::vector<std::pair<std::vector<Engine::Vector2>, float>> icon;
    };

    /// Reads the palette of the content root; throws `Reflect::LoadError` naming the file and the path
    /// inside it when it is missing or broken.
    static ElementPalette Read(const std::filesystem::path& contentRoot);

    const std::vector<Entry>& Entries() const { return entries; }
    /// The entry of that element, or null.
    const Entry* Find(std::string_view element) const;
    Engine::Color ColorOf(const Entry& entry, PaletteVariant variant) const;
    /// What an enemy of the element wears: its colour darkened by the palette's enemy shade.
    Engine::Color EnemyColorOf(const Entry& entry, PaletteVariant variant) const;
    /// The icon in the element's colour of `variant`.
    Drawing IconOf(const Entry& entry, PaletteVariant variant) const;
    /// Every element's icon in `variant`, by its sprite name (for `PaintOptions::drawings`).
    std::map<std::string, Drawing, std::less<>> Icons(PaletteVariant variant) const;
    /// The same by the element's name, which is also the name of its material (for
    /// `PaintOptions::modelDrawings`).
    std::map<std::string, Drawing, std::less<>> IconsByElement(PaletteVariant variant) const;
    /// What the characters of every element wear, by material name: the hero's ("Fire") is the icon on a
    /// dark disc in a light ring, an enemy's ("EnemyFire") the same in a red ring.
    std::map<std::string, WorldArt, std::less<>> BodyArt(PaletteVariant variant) const;
    /// What the shots of every element wear, by material name ("ShotFire"): a glowing bead of its colour.
    std::map<std::string, WorldArt, std::less<>> ShotArt(PaletteVariant variant) const;
    /// The sprite name that the element table gives the element's icon: "element_" and the name in
    /// lower case.
    static std::string SpriteOf(std::string_view element);

private:
    std::vector<Entry> entries;
    float enemyShade = 0.6f;
};

} // namespace Frame
