#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Rect.hpp"

#include <boost/describe.hpp>

namespace Engine {

/// The rectangle of a UI element. Its placement is its object's transform (the local position is the
/// pivot's position in the parent's units), so tweens and code that move transforms move the rectangle.
/// Anchors are points or boxes in the parent rectangle (0 to 1 on each axis): the size is the anchor box
/// plus `sizeDelta`, and the anchored position is the pivot measured from the anchor point. A root
/// canvas's rectangle takes its size from the canvas instead.
class RectTransform : public Component {
public:
    /// The lower-left corner of the anchor box in the parent rectangle.
    Vector2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vector2 value) { anchorMin = value; }
    /// The upper-right corner of the anchor box in the parent rectangle.
    Vector2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vector2 value) { anchorMax = value; }
    /// Sets both anchors to one point.
    void SetAnchor(Vector2 point) { anchorMin = anchorMax = point; }
    /// The point of the rectangle (0 to 1 on each axis) that sits at the object's position.
    Vector2 Pivot() const { return pivot; }
    void SetPivot(Vector2 value) { pivot = value; }
    /// The size beyond the anchor box; the whole size for point anchors.
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 value) { sizeDelta = value; }

    /// Width and height in UI units.
    Vector2 Size() const;
    /// Changes `sizeDelta` so that the size becomes `size`.
    void SetSize(Vector2 size);
    /// The pivot's position relative to the anchor point, in the parent's units.
    Vector2 AnchoredPosition() const;
    /// Moves the object (x and y of its local position; z stays) to put the pivot there.
    void SetAnchoredPosition(Vector2 position);

    /// The rectangle in the object's own local units, the pivot at the origin.
    Rect LocalRect() const;
    /// The screen area the rectangle covers, in pixels (its bounding box when rotated).
    Rect ScreenRect() const;
    /// Whether the rectangle covers a screen point (tested in the object's own units).
    bool ContainsScreenPoint(Vector2 screen) const;

    /// The anchor point (where the anchored position is measured from) in a parent whose local rectangle
    /// is `parent`.
    Vector2 AnchorPointIn(const Rect& parent) const;
    /// The local rectangle in a parent whose local rectangle is `parent` (the pivot at the origin).
    Rect LocalRectIn(const Rect& parent) const;

    /// The rectangle of the parent object, or null.
    RectTransform* ParentRect() const;
    /// The rectangle of the nearest canvas among `object` and its parents, or null.
    static RectTransform* NearestCanvasRect(const GameObject& object);

private:
    /// The parent's rectangle in the parent's local units, or an empty one at its origin.
    Rect ParentLocalRect() const;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    BOOST_DESCRIBE_CLASS(RectTransform, (Component), (), (), (anchorMin, anchorMax, pivot, sizeDelta))
};

} // namespace Engine
