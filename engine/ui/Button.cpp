#include "engine/ui/Button.hpp"

#include "engine/ui/CanvasGroup.hpp"

namespace Engine {

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Owner());
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
    if (!IsInteractable())
        return;
    if (AudioSource* sound = clickSound.Get())
        sound->Play();
    onClick.Invoke();
}

} // namespace Engine
