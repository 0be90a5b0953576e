#include "engine/ui/Canvas.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Screen.hpp"
#include "engine/ui/WideLayout.hpp"

namespace Engine {

bool Canvas::IsRoot() const {
    const GameObject* parent = Owner().Parent();
    return !parent || !NearestOf(*parent);
}

Vector2 Canvas::Size() const {
    if (!IsRoot()) {
        const RectTransform* rect = Owner().GetComponent<RectTransform>();
        return rect ? rect->Size() : referenceSize;
    }
    const Vector2 screen = GetWorld().Service<Screen>().Size();
    // A reference size without area cannot be scaled; the screen's own pixels stand in for it.
    if (!(referenceSize.x > 0) || !(referenceSize.y > 0))
        return screen;
    switch (scaleMode) {
    case CanvasScaleMode::MatchWidth:
        return {referenceSize.x, screen.y * referenceSize.x / screen.x};
    case CanvasScaleMode::MatchHeight:
        return {screen.x * referenceSize.y / screen.y, referenceSize.y};
    case CanvasScaleMode::Expand:
        if (screen.x * referenceSize.y < screen.y * referenceSize.x)
            return {referenceSize.x, screen.y * referenceSize.x / screen.x};
        return {screen.x * referenceSize.y / screen.y, referenceSize.y};
    case CanvasScaleMode::Stretch:
        break;
    }
    return referenceSize;
}

Vector2 Canvas::ScaleFactor() const {
    const Canvas& root = Root();
    const Vector2 screen = GetWorld().Service<Screen>().Size();
    const Vector2 size = root.Size();
    return {screen.x / size.x, screen.y / size.y};
}

const Canvas& Canvas::Root() const {
    const Canvas* root = RootOf(Owner());
    return root ? *root : *this;
}

Vector2 Canvas::LocalMin() const {
    const RectTransform* rect = Owner().GetComponent<RectTransform>();
    const Vector2 pivot = rect ? rect->Pivot() : Vector2{0.5f, 0.5f};
    const Vector2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y};
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
    const Canvas& root = Root();
    const Vector2 scale = root.ScaleFactor();
    const Vector2 min = root.LocalMin();
    return root.Owner().transform.TransformPoint({min.x + screen.x / scale.x, min.y + screen.y / scale.y, 0});
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    const Canvas& root = Root();
    const Vector2 scale = root.ScaleFactor();
    const Vector2 min = root.LocalMin();
    const Vector3 local = root.Owner().transform.InverseTransformPoint(world);
    return {(local.x - min.x) * scale.x, (local.y - min.y) * scale.y};
}

namespace {
/// Moves the children of `parent` from the layout in `before` (the parent's old local rectangle) to the
/// one in `after`, and their children in turn; elements with a `WideLayout` take the placement of a `wide`
/// canvas or of a tall one.
void Follow(const GameObject& parent, const Rect& before, const Rect& after, bool wide) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        GameObject& child = parent.Child(i);
        auto* rect = child.GetComponent<RectTransform>();
        if (!rect)
            continue;
        const Vector2 shift = rect->AnchorPointIn(after) - rect->AnchorPointIn(before);
        if (shift.x != 0 || shift.y != 0)
            child.transform.SetLocalPosition(child.transform.LocalPosition() + Vector3{shift.x, shift.y, 0});
        const Rect childBefore = rect->LocalRectIn(before);
        // The parent already stands in its new place, so the swap reads and sets live anchored positions.
        if (auto* layout = child.GetComponent<WideLayout>())
            layout->Use(wide, *rect);
        Follow(child, childBefore, rect->LocalRectIn(after), wide);
    }
}
} // namespace

void Canvas::LayOut() {
    const auto* rect = Owner().GetComponent<RectTransform>();
    if (!rect || !IsRoot())
        return;
    const Vector2 size = Size();
    const Vector2 before = laidOutSize.value_or(referenceSize);
    laidOutSize = size;
    if (before == size || !(before.x > 0) || !(before.y > 0))
        return;
    const Vector2 pivot = rect->Pivot();
    Follow(Owner(), {{-pivot.x * before.x, -pivot.y * before.y}, before}, rect->LocalRect(), size.x > size.y);
}

void Canvas::LayOutAll(World& world) {
    world.ForEachObject(Include::ActiveOnly, [](GameObject& object) {
        if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRoot())
            canvas->LayOut();
        return true;
    });
}

Canvas* Canvas::NearestOf(const GameObject& object) {
    return object.GetComponentInParent<Canvas>(Include::Inactive);
}

Canvas* Canvas::RootOf(const GameObject& object) {
    Canvas* outermost = nullptr;
    for (const GameObject* o = &object; o; o = o->Parent())
        if (Canvas* canvas = o->GetComponent<Canvas>())
            outermost = canvas;
    return outermost;
}

} // namespace Engine
