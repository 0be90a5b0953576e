#include "engine/ui/RectTransform.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiSpace.hpp"

#include <algorithm>

namespace Engine {

namespace {
Vector2 Times(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
} // namespace

RectTransform* RectTransform::ParentRect() const {
    const GameObject* parent = Owner().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

RectTransform* RectTransform::NearestCanvasRect(const GameObject& object) {
    const Canvas* canvas = Canvas::NearestOf(object);
    return canvas ? canvas->Owner().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentLocalRect() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->LocalRect() : Rect{};
}

Vector2 RectTransform::Size() const {
    if (const Canvas* canvas = Owner().GetComponent<Canvas>(); canvas && canvas->IsRoot())
        return canvas->Size();
    return LocalRectIn(ParentLocalRect()).size;
}

Rect RectTransform::LocalRectIn(const Rect& parent) const {
    const Vector2 size = Times(anchorMax - anchorMin, parent.size) + sizeDelta;
    return {{-pivot.x * size.x, -pivot.y * size.y}, size};
}

void RectTransform::SetSize(Vector2 size) {
    sizeDelta = size - (Size() - sizeDelta);
}

Vector2 RectTransform::AnchorPointIn(const Rect& parent) const {
    const Vector2 boxMin = parent.min + Times(anchorMin, parent.size);
    const Vector2 boxSize = Times(anchorMax - anchorMin, parent.size);
    return boxMin + Times(boxSize, pivot);
}

Vector2 RectTransform::AnchoredPosition() const {
    const Vector3 local = Owner().transform.LocalPosition();
    return Vector2{local.x, local.y} - AnchorPointIn(ParentLocalRect());
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    const Vector2 xy = position + AnchorPointIn(ParentLocalRect());
    const Vector3 local = Owner().transform.LocalPosition();
    Owner().transform.SetLocalPosition({xy.x, xy.y, local.z});
}

Rect RectTransform::LocalRect() const {
    const Vector2 size = Size();
    return {{-pivot.x * size.x, -pivot.y * size.y}, size};
}

Rect RectTransform::ScreenRect() const {
    const Rect local = LocalRect();
    const Transform& transform = Owner().transform;
    Vector2 low{}, high{};
    const Vector2 corners[] = {
        local.min, {local.Max().x, local.min.y}, local.Max(), {local.min.x, local.Max().y}};
    for (std::size_t i = 0; i < std::size(corners); ++i) {
        const Vector2 p = WorldToScreen(Owner(), transform.TransformPoint({corners[i].x, corners[i].y, 0}));
        low = i == 0 ? p : Vector2{std::min(low.x, p.x), std::min(low.y, p.y)};
        high = i == 0 ? p : Vector2{std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low, high - low};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    const Vector3 local = Owner().transform.InverseTransformPoint(ScreenToWorld(Owner(), screen));
    return LocalRect().Contains({local.x, local.y});
}

} // namespace Engine
