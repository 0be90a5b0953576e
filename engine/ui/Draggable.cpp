#include "engine/ui/Draggable.hpp"

#include "engine/ui/UiSpace.hpp"

namespace Engine {

Vector2 Draggable::PointerInParent(Vector2 screen) const {
    const Vector3 world = ScreenToWorld(Owner(), screen);
    const Transform* parent = Owner().transform.Parent();
    const Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    return {local.x, local.y};
}

void Draggable::OnBeginDrag(const PointerEvent& event) {
    // From the press point, not the point where the threshold was passed: the grabbed spot stays under
    // the pointer instead of lagging behind by the threshold.
    const Vector3 local = Owner().transform.LocalPosition();
    grabOffset = Vector2{local.x, local.y} - PointerInParent(event.pressPosition);
    onBeginDrag.Invoke(event);
}

void Draggable::OnDrag(const PointerEvent& event) {
    const Vector2 target = PointerInParent(event.position) + grabOffset;
    Vector3 local = Owner().transform.LocalPosition();
    if (horizontal)
        local.x = target.x;
    if (vertical)
        local.y = target.y;
    Owner().transform.SetLocalPosition(local);
    onDrag.Invoke(event);
}

void Draggable::OnEndDrag(const PointerEvent& event) {
    onEndDrag.Invoke(event);
}

} // namespace Engine
