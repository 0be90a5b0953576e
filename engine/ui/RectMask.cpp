#include "engine/ui/RectMask.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Engine {

bool RectMask::Shows(Vector2 screen) const {
    const RectTransform* rect = Owner().GetComponent<RectTransform>();
    return !rect || rect->ContainsScreenPoint(screen);
}

} // namespace Engine
