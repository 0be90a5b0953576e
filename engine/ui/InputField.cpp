#include "engine/ui/InputField.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/UiInput.hpp"

namespace Engine {

bool InputField::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Owner());
}

bool InputField::IsFocused() const {
    const UiInput* input = GetWorld().FindService<UiInput>();
    return input && input->FocusedField() == this;
}

void InputField::OnPointerClick(const PointerEvent& /*event*/) {
    if (IsInteractable())
        GetWorld().Service<UiInput>().Focus(this);
}

} // namespace Engine
