#pragma once

#include "app/frame/FrameDescription.hpp"
#include "app/frame/PaintOptions.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Rect.hpp"

#include <optional>
#include <string_view>

namespace Engine {
class Component;
class FocusTarget;
class GameObject;
class Graphic;
class Image;
class Renderer;
class TextLabel;
class World;
} // namespace Engine

namespace Frame {

class ButtonLooks;

/// Describes the UI of every root canvas, to be drawn over the world, canvases by sort order (equal orders in
/// hierarchy order) and inside a canvas in hierarchy order, so that children cover their parent and later
/// siblings cover earlier ones, the order in which the pointer finds them:
///   - images as their (turned, scaled) rectangle in their colour; a sprite is an `Image` whose swatch is
///     a colour of its own (`PaintOptions::spriteColors`, else one derived from its name), tinted by the
///     colour, with its name written on it when asked; the fill amount keeps a bar from the left or the
///     bottom, or a sector clockwise from the top;
///   - text labels centred in their rectangle, as large as fits;
///   - buttons tint the graphics of their own object: lighter while hovered or focused (with a ring
///     round the focused one), darker while pressed, greyed and half transparent while they would not take
///     a click;
///   - models (renderers inside a canvas, such as a card's element) as a disc of their material's
///     base colour, as wide as their local size;
///   - canvas groups fade everything below them;
///   - rect masks clip what lies below them to their rectangle (`Item::clip`), except what the pointer drags.
/// Inactive objects and the subtrees of disabled canvases are left out.
class UiPainter {
public:
    /// Adds to `frame`'s items.
    UiPainter(FrameDescription& frame, const PaintOptions& options);

    /// Describes a target of `size` pixels, which must be the size the world's `Engine::Screen` holds.
    void Paint(Engine::World& world, Engine::Vector2 size);

private:
    void PaintTree(Engine::GameObject& object);
    void PaintGraphic(Engine::GameObject& object, const Engine::Graphic& graphic, Engine::Color color);
    void PaintImage(Engine::GameObject& object, const Engine::Image& image, Engine::Color color);
    /// `drawing` in the middle square of `local`, or over all of it when `stretched`.
    void PaintDrawing(Engine::GameObject& object, const Engine::Rect& local, const Drawing& drawing,
                      Engine::Color tint, bool stretched = false);
    void PaintModel(Engine::GameObject& object, const Engine::Renderer& model);
    void PaintFocusRing(Engine::GameObject& object);
    /// The ring round a focused control that is no button, and what its second press does.
    void PaintFocusedControl(Engine::GameObject& object, const Engine::FocusTarget& target);
    void PaintText(const Box& box, std::string_view text, Engine::Color color, float heightShare);
    void Add(decltype(Item::shape) shape);
    /// A screen rectangle (pixels, y up) as a frame box (y down).
    Box ScreenBox(const Engine::Rect& screen) const;
    /// The frame point of a point in `object`'s own local units on the UI plane.
    Point ToPixels(const Engine::GameObject& object, Engine::Vector2 local) const;

    FrameDescription& frame;
    const PaintOptions& options;
    const ButtonLooks* looks = nullptr;
    float height = 0;
    /// What the items added now are clipped to.
    std::optional<Box> clip;
    const Engine::GameObject* dragged = nullptr;
    /// The focused control when it is no button (buttons show the focus through their look).
    const Engine::Component* focusedControl = nullptr;
};

} // namespace Frame
