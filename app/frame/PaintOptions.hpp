#pragma once

#include "app/frame/Drawing.hpp"
#include "engine/core/Math.hpp"

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace Frame {

/// Whether what only the authoring needs to see (colliders, trigger zones, spawn points) is drawn: the debug
/// overlay, F3 in the window.
enum class DebugShapes { Hidden, Shown };

/// How a frame is drawn: the same for the window and for offscreen pictures.
struct PaintOptions {
    /// The font of every text label; without it the labels are left out (with one warning).
    std::filesystem::path fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    /// What shows where nothing is drawn.
    Engine::Color background{0.08f, 0.09f, 0.11f, 1};
    /// The colour that stands for a sprite, by the sprite's name; sprites not listed get a colour of
    /// their own derived from the name, so that two different sprites look different.
    std::map<std::string, Engine::Color, std::less<>> spriteColors;
    /// Vector drawings by sprite name (the element icons of `ElementPalette`): such a sprite is drawn as
    /// its shapes, fitted into the image and multiplied by the image's colour, instead of its swatch.
    std::map<std::string, Drawing, std::less<>> drawings;
    /// Vector drawings by sprite name stretched over their whole image (card plates, buttons), multiplied
    /// by the image's colour like `drawings`.
    std::map<std::string, Drawing, std::less<>> panels;
    /// Vector drawings by the name of the material that a model inside a canvas wears (a card's element):
    /// such a model is drawn as its drawing, multiplied by the colour the card gave its copy of the
    /// material (grey while it takes no tap), instead of as a disc of the material's colour.
    std::map<std::string, Drawing, std::less<>> modelDrawings;
    /// What world objects wear instead of their plain footprint, by their renderer's material name, or
    /// "material/state" while the object's animator is in that state (see `ArtBook`).
    std::map<std::string, WorldArt, std::less<>> worldArt;
    /// What characters wear instead of a disc of their colour, by the material of the renderer that their
    /// body wears.
    std::map<std::string, WorldArt, std::less<>> bodyArt;
    /// Materials whose renderers only the debug overlay draws (spawn points).
    std::set<std::string, std::less<>> debugMaterials;
    DebugShapes debugShapes = DebugShapes::Hidden;
    /// Whether the player's heavy hits shake the world (`ScreenShake`); off for those who want less
    /// motion.
    bool screenShake = true;
};

} // namespace Frame
