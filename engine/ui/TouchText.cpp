#include "engine/ui/TouchText.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/InputStyle.hpp"
#include "engine/ui/TextLabel.hpp"

namespace Engine {

void TouchText::OnEnable() {
    Show();
}

void TouchText::OnUpdate() {
    Show();
}

void TouchText::Show() {
    auto* label = Owner().GetComponent<TextLabel>();
    if (!label || touchText.empty())
        return;
    const bool touch = Owner().GetWorld().Service<InputStyle>().Touch();
    if (!keysText)
        keysText = label->Text();
    else if (touch == showsTouch)
        return;
    showsTouch = touch;
    label->SetText(touch ? touchText : *keysText);
}

} // namespace Engine
