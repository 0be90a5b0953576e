#pragma once

#include "app/desktop/PaintOptions.hpp"
#include "engine/core/Math.hpp"

#include <SDL.h>

namespace Engine {
class GameObject;
class Graphic;
class Image;
class Renderer;
class TextLabel;
class World;
} // namespace Engine

namespace Desktop {

class ButtonLooks;
class TextCache;

/// Draws the UI of every root canvas over the world, canvases by sort order (equal orders in hierarchy
/// order) and inside a canvas in hierarchy order, so that children cover their parent and later siblings
/// cover earlier ones, the order in which the pointer finds them:
///   - images as their (turned, scaled) rectangle in their colour; a sprite shows as a colour swatch of
///     its own (`PaintOptions::spriteColors`, else one derived from its name), tinted by the colour,
///     with its name written on it when asked; the fill amount keeps a bar from the left or the bottom,
///     or a sector clockwise from the top;
///   - text labels centred in their rectangle, as large as fits;
///   - buttons tint the graphics of their own object: lighter while hovered, darker while pressed,
///     greyed and half transparent while they would not take a click;
///   - models (renderers inside a canvas, such as a card's element) as a disc of their material's
///     base colour, as wide as their local size;
///   - canvas groups fade everything below them.
/// Inactive objects and the subtrees of disabled canvases are left out.
class UiPainter {
public:
    UiPainter(SDL_Renderer* renderer, TextCache& texts, const PaintOptions& options);

    /// Draws onto a target of `size` pixels, which must be the size the world's `Engine::Screen` holds.
    void Paint(Engine::World& world, Engine::Vector2 size);

private:
    void PaintTree(Engine::GameObject& object);
    void PaintGraphic(Engine::GameObject& object, const Engine::Graphic& graphic, Engine::Color color);
    void PaintImage(Engine::GameObject& object, const Engine::Image& image, Engine::Color color);
    void PaintModel(Engine::GameObject& object, const Engine::Renderer& model);
    void PaintText(const SDL_FRect& box, std::string_view text, Engine::Color color, float heightShare);
    /// The SDL point of a point in `object`'s own local units on the UI plane.
    SDL_FPoint ToPixels(const Engine::GameObject& object, Engine::Vector2 local) const;

    SDL_Renderer* renderer;
    TextCache& texts;
    const PaintOptions& options;
    const ButtonLooks* looks = nullptr;
    float height = 0;
};

} // namespace Desktop
