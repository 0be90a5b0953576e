#include "engine/ui/WideLayout.hpp"

#include "engine/ui/RectTransform.hpp"

namespace Engine {

void WideLayout::Use(bool wideCanvas, RectTransform& rect) {
    if (wideCanvas == wide)
        return;
    wide = wideCanvas;
    const Vector2 min = rect.AnchorMin(), max = rect.AnchorMax(), position = rect.AnchoredPosition();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetAnchoredPosition(anchoredPosition);
    anchorMin = min;
    anchorMax = max;
    anchoredPosition = position;
}

} // namespace Engine
