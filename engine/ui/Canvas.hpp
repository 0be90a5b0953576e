#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

#include <boost/describe.hpp>
#include <optional>

namespace Engine {

/// How a root canvas fits its reference size onto the screen.
enum class CanvasScaleMode {
    Stretch,     ///< the canvas is the reference size; each axis scales on its own to fill the screen
    MatchWidth,  ///< the width is the reference width; the height follows the screen's aspect
    MatchHeight, ///< the height is the reference height; the width follows the screen's aspect
    /// Matches the width on screens narrower than the reference's aspect and the height on wider ones, so
    /// that the whole reference size is always seen and the spare room is added along one axis.
    Expand,
};
BOOST_DESCRIBE_ENUM(CanvasScaleMode, Stretch, MatchWidth, MatchHeight, Expand)

/// The root of a UI tree. A root canvas (one with no canvas above it) covers the whole screen and maps
/// its UI units onto screen pixels; a canvas inside another one is laid out as a plain rectangle. The
/// canvas object carries a `RectTransform`, whose pivot sets where the canvas's local origin lies.
class Canvas : public Component {
public:
    /// The size in UI units that the layout is authored for.
    Vector2 ReferenceSize() const { return referenceSize; }
    void SetReferenceSize(Vector2 value) { referenceSize = value; }
    /// How the reference size fits the screen.
    CanvasScaleMode ScaleMode() const { return scaleMode; }
    void SetScaleMode(CanvasScaleMode value) { scaleMode = value; }
    /// Root canvases with a higher order are on top of those with a lower one.
    int SortOrder() const { return sortOrder; }
    void SetSortOrder(int value) { sortOrder = value; }

    /// True when no canvas encloses this one.
    bool IsRoot() const;
    /// Width and height in UI units: for a root canvas from the screen, else its rectangle's size.
    Vector2 Size() const;
    /// Screen pixels per UI unit along each axis (of the root canvas that maps this one).
    Vector2 ScaleFactor() const;
    /// The world point on the canvas plane under a screen point (through the root canvas).
    Vector3 ScreenToWorld(Vector2 screen) const;
    /// The screen point of a world point, projected onto the canvas plane (through the root canvas).
    Vector2 WorldToScreen(Vector3 world) const;

    /// The nearest canvas on `object` or its parents, active or not; null when there is none.
    static Canvas* NearestOf(const GameObject& object);
    /// The outermost canvas on `object` or its parents: the one that maps it onto the screen.
    static Canvas* RootOf(const GameObject& object);

    /// Moves the rectangles of a root canvas's tree with their anchors after the canvas changed size
    /// (the first time: from the reference size that the content is authored at), so that every
    /// rectangle keeps its offset from its anchor point; sizes follow stretched anchors by themselves.
    /// Inactive objects move too; a canvas that is not a root does nothing.
    void LayOut();
    /// Lays out every active root canvas of the world (after the screen changed size, or a scene loaded).
    static void LayOutAll(World& world);

protected:
    /// Lays the tree out at once, before anything places children in it by code.
    void OnCreate() override { LayOut(); }

private:
    const Canvas& Root() const;
    /// The lower-left corner of the root canvas in its own local units.
    Vector2 LocalMin() const;

    Vector2 referenceSize{1080, 1920};
    CanvasScaleMode scaleMode = CanvasScaleMode::Stretch;
    int sortOrder = 0;
    /// The size the tree was last laid out for; none until the first layout.
    std::optional<Vector2> laidOutSize;

    BOOST_DESCRIBE_CLASS(Canvas, (Component), (), (), (referenceSize, scaleMode, sortOrder))
};

} // namespace Engine
