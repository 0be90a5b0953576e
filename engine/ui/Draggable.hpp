#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/PointerHandlers.hpp"

#include <boost/describe.hpp>

namespace Engine {

/// Lets the pointer drag its object: during a drag the object's local position follows the pointer
/// along the unlocked axes, keeping the point that was pressed under the pointer (z is left alone).
/// With both axes locked the object stays put, but the drag and its listeners still run. The
/// listeners hear the begin, every move and the end of a drag, after the object has moved.
class Draggable : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    /// Whether the object follows the pointer along x.
    bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    /// Whether the object follows the pointer along y.
    bool Vertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }

    /// Heard when a drag begins (authored listeners take no event).
    ListenerList<const PointerEvent&>& BeginDragListeners() { return onBeginDrag; }
    /// Heard at every move of a drag, after the object has moved.
    ListenerList<const PointerEvent&>& DragListeners() { return onDrag; }
    /// Heard when a drag ends, released or cut short.
    ListenerList<const PointerEvent&>& EndDragListeners() { return onEndDrag; }

    /// Remembers where the object was grabbed, then tells the listeners.
    void OnBeginDrag(const PointerEvent& event) override;
    /// Moves the object along the unlocked axes, then tells the listeners.
    void OnDrag(const PointerEvent& event) override;
    /// Tells the listeners; the object stays where it was dragged.
    void OnEndDrag(const PointerEvent& event) override;

private:
    /// The pointer's point in the parent's local units, on the UI plane.
    Vector2 PointerInParent(Vector2 screen) const;

    bool horizontal = true;
    bool vertical = true;
    ListenerList<const PointerEvent&> onBeginDrag;
    ListenerList<const PointerEvent&> onDrag;
    ListenerList<const PointerEvent&> onEndDrag;
    Vector2 grabOffset; // local position minus the pressed point, both in the parent's units

    BOOST_DESCRIBE_CLASS(Draggable, (Component), (SetHorizontal, SetVertical), (),
                         (horizontal, vertical, onBeginDrag, onDrag, onEndDrag))
};

} // namespace Engine
