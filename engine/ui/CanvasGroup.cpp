#include "engine/ui/CanvasGroup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace Engine {

float CanvasGroup::Alpha() const {
    // Authored data sets the field directly, so the range is enforced on reading too.
    return Clamp01(alpha);
}

void CanvasGroup::SetAlpha(float value) {
    alpha = Clamp01(value);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float product = 1;
    for (const GameObject* o = &object; o; o = o->Parent())
        for (const CanvasGroup* group : o->GetComponents<CanvasGroup>())
            if (group->Enabled())
                product *= group->Alpha();
    return product;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent())
        for (const CanvasGroup* group : o->GetComponents<CanvasGroup>())
            if (group->Enabled() && !group->Interactable())
                return false;
    return true;
}

} // namespace Engine
