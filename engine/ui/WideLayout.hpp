#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

#include <boost/describe.hpp>

namespace Engine {

class RectTransform;

/// A second placement of a UI element, for while its root canvas is wider than tall: other anchors and an
/// anchored position (the pivot from the anchor point, in the parent's units). The element's own
/// `RectTransform` holds the placement for a canvas at least as tall as wide. The canvas's layout swaps
/// the two when the window turns, so these fields then hold the placement not in use.
class WideLayout : public Component {
public:
    Vector2 AnchorMin() const { return anchorMin; }
    Vector2 AnchorMax() const { return anchorMax; }
    Vector2 AnchoredPosition() const { return anchoredPosition; }
    /// Sets the wide placement of an element made in code, before its canvas lays it out.
    void SetPlacement(Vector2 min, Vector2 max, Vector2 position) {
        anchorMin = min;
        anchorMax = max;
        anchoredPosition = position;
    }

    /// Whether `rect` stands at the wide placement.
    bool Wide() const { return wide; }
    /// Puts `rect` (the element's own) at the wide placement or back at the tall one; nothing when it
    /// stands there already.
    void Use(bool wideCanvas, RectTransform& rect);

private:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    bool wide = false;

    BOOST_DESCRIBE_CLASS(WideLayout, (Component), (), (), (anchorMin, anchorMax, anchoredPosition))
};

} // namespace Engine
