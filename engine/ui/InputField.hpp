#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/PointerHandlers.hpp"

#include <boost/describe.hpp>
#include <string>

namespace Engine {

/// An editable line of text. A click focuses it while it is interactable; text typed through `UiInput`
/// then goes to it, until a press lands anywhere else.
class InputField : public Component, public PointerClickHandler {
public:
    /// The current text, UTF-8.
    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    /// The field's own switch.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    /// Its own switch, its component enabled and active, and every enclosing canvas group interactable.
    bool IsInteractable() const;
    /// Whether typed text goes here now.
    bool IsFocused() const;

    /// Takes the focus when interactable.
    void OnPointerClick(const PointerEvent& event) override;

private:
    std::string text;
    bool interactable = true;

    BOOST_DESCRIBE_CLASS(InputField, (Component), (SetText, SetInteractable), (), (text, interactable))
};

} // namespace Engine
