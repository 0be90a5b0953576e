#pragma once

#include "engine/ui/PointerEvent.hpp"

namespace Engine {

// The pointer notifications a component can take by implementing one of these beside `Component`.
// A notification goes to the nearest object, from the graphic hit upwards, with an enabled component
// that implements it, and there to each such component.

/// The pointer went down on the element.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

/// The pointer that went down on the element went up (anywhere).
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

/// Down and up on the same element, without a drag in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

/// The pointer came over the element or one of its children.
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& event) = 0;
};

/// The pointer left the element and its children; every enter is followed by one exit.
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEvent& event) = 0;
};

/// A press on the element moved past the drag threshold.
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
};

/// The pointer moved during a drag of the element (also right after the drag began).
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEvent& event) = 0;
};

/// The drag of the element ended: released, or cut short; every begin is followed by one end.
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};

/// The mouse wheel turned (or a key scrolled) over the element; `PointerEvent::scroll` says how far.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEvent& event) = 0;
};

/// An element that takes a drag over from something draggable inside it, asked when that drag begins
/// (the event's press and current points show which way it went).
class DragClaimHandler {
public:
    virtual ~DragClaimHandler() = default;
    virtual bool ClaimsDrag(const PointerEvent& event) const = 0;
};

} // namespace Engine
