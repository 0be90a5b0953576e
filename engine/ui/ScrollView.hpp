#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "engine/ui/RectTransform.hpp"

#include <boost/describe.hpp>

namespace Engine {

/// Scrolls `content`, a child, inside its object's rectangle, as phone lists do: by a drag on the view,
/// a drag that starts along a scrolling axis on something draggable inside it (a drag across the axis
/// stays with that element), the mouse wheel over it, or `ScrollBy`. The content reaches as far as the
/// rectangles of its active children; it is never scrolled past the point where its far end meets the
/// view's far edge, nor back past the place it was laid out at. Pair it with a `RectMask` to hide what
/// is scrolled out.
class ScrollView : public Component, public DragClaimHandler, public DragHandler, public ScrollHandler {
public:
    /// Scrolls by `notches` steps (x to the right, y up, as the wheel turns); on a view that scrolls along
    /// one axis only, either component scrolls it. Positive steps show what lies further right or down.
    void ScrollBy(Vector2 notches);
    /// How far the content is scrolled from where it was laid out, in the view's units.
    Vector2 Offset() const { return offset; }
    /// Scrolls as little as needed to show the whole of `rect` (a rectangle inside the content).
    void ShowInView(const RectTransform& rect);

    /// The rectangle that scrolls, a child of the view.
    void SetContent(RectTransform* rect) { content = rect; }
    /// Which axes scroll.
    void SetAxes(bool alongX, bool alongY) {
        horizontal = alongX;
        vertical = alongY;
    }
    /// Units one notch, key press or button press scrolls.
    float Step() const { return step; }
    void SetStep(float units) { step = units; }

    bool ClaimsDrag(const PointerEvent& event) const override;
    void OnDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

protected:
    /// Keeps the offset inside the content's reach as cards come and go and the window changes.
    void OnLateUpdate() override { MoveBy({}); }

private:
    /// Moves the content by `change` (view units), held inside its reach.
    void MoveBy(Vector2 change);
    /// A screen point in the view's own units.
    Vector2 ToView(Vector2 screen) const;

    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = false;
    float step = 220;

    Vector2 offset;

    BOOST_DESCRIBE_CLASS(ScrollView, (Component), (ScrollBy), (), (content, horizontal, vertical, step))
};

} // namespace Engine
