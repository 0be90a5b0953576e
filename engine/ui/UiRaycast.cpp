#include "engine/ui/UiRaycast.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

bool PassesPointerThrough(const GameObject& object) {
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>())
        if (group->Enabled() && !group->BlocksRaycasts())
            return true;
    return false;
}

bool IsHitAt(const GameObject& object, Vector2 screen) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect)
        return false;
    for (const Graphic* graphic : object.GetComponents<Graphic>())
        if (graphic->Enabled() && graphic->RaycastTarget())
            return rect->ContainsScreenPoint(screen);
    return false;
}

/// Depth first in drawing order, so the last hit found is the one on top.
void FindTopIn(GameObject& object, Vector2 screen, GameObject*& top) {
    if (!object.ActiveSelf() || PassesPointerThrough(object))
        return;
    if (IsHitAt(object, screen))
        top = &object;
    for (const RectMask* mask : object.GetComponents<RectMask>())
        if (mask->Enabled() && !mask->Shows(screen))
            return;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        FindTopIn(object.Child(i), screen, top);
}

} // namespace

GameObject* RaycastTop(World& world, Vector2 screen) {
    std::vector<Canvas*> roots;
    world.ForEachObject(Include::ActiveOnly, [&](GameObject& object) {
        if (Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->Enabled() && canvas->IsRoot())
            roots.push_back(canvas);
        return true;
    });
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    GameObject* top = nullptr;
    for (Canvas* canvas : roots) {
        GameObject* inCanvas = nullptr;
        FindTopIn(canvas->Owner(), screen, inCanvas);
        if (inCanvas)
            top = inCanvas;
    }
    return top;
}

} // namespace Engine
