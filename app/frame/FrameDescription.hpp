#pragma once

#include "engine/core/Math.hpp"

#include <optional>
#include <string>
#include <variant>
#include <vector>

/// What one frame shows, as plain data that any front-end can draw (SDL in the desktop window, a
/// browser's canvas on the web) without knowing the game or the engine. Positions are pixels of the
/// target, from its upper-left corner, y down; colours are straight (not premultiplied) RGBA in [0, 1].
namespace Frame {

struct Point {
    float x = 0;
    float y = 0;
};

/// An axis-aligned box: its upper-left corner and its size.
struct Box {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

/// A filled polygon that every point of can see its first point (a convex polygon, or a fan around a
/// centre such as a pie slice), with an optional outline along its closed edge.
struct Polygon {
    std::vector<Point> points;
    Engine::Color fill;
    std::optional<Engine::Color> outline;
};

/// A filled disc.
struct Disc {
    Point center;
    float radius = 0;
    Engine::Color fill;
};

/// A picture named by its sprite, laid on a quad and cut to a shape.
struct Image {
    /// The sprite's name as the content gives it (for example "Sprites/Fire").
    std::string sprite;
    /// Where the whole picture lies: its lower-left, lower-right, upper-right and upper-left corners (the
    /// quad may be turned or mirrored).
    Point corners[4];
    /// The part of the quad that shows, shaped as a `Polygon`'s points (a fill keeps part of a picture);
    /// the whole quad when nothing is cut.
    std::vector<Point> shown;
    /// Multiplies the picture's colours.
    Engine::Color tint;
    /// What a front-end without a picture of `sprite` fills `shown` with; the tint is already applied.
    Engine::Color swatch;
};

/// One line or more of text (newlines break lines), centred in `box` at a font size of `pixelSize`
/// pixels, shrunk evenly when it would not fit the box, never enlarged.
struct Text {
    Box box;
    std::string text;
    float pixelSize = 0;
    Engine::Color color;
};

/// What an item belongs to; items are drawn in list order whatever their layer.
enum class Layer {
    World, ///< the scene seen from above
    Ui,    ///< the screens over it
};

struct Item {
    Layer layer = Layer::World;
    /// Nothing of the item shows outside this box; none draws it whole.
    std::optional<Box> clip;
    std::variant<Polygon, Disc, Image, Text> shape;
};

/// A whole frame: the target's size, what shows where nothing is drawn, and the items from back to front
/// (later items cover earlier ones).
struct FrameDescription {
    float width = 0;
    float height = 0;
    Engine::Color background;
    std::vector<Item> items;
};

} // namespace Frame
