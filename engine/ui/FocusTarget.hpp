#pragma once

#include "engine/ui/PointerEvent.hpp"

#include <string>

namespace Engine {

/// A control the keys' and the controller's focus (`UiFocus`) can rest on, implemented beside `Component`
/// by a button or by a control of the game's own (a card). It takes the focus only where a tap at its
/// middle would reach it.
class FocusTarget {
public:
    virtual ~FocusTarget() = default;
    /// Whether it can be pressed now.
    virtual bool TakesFocus() const = 0;
    /// Enter, Space or A on it: what a tap at `event.position` does.
    virtual void OnFocusPress(const PointerEvent& event) = 0;
    /// The second press (F, or a controller's X) on it: for a control with a second gesture, such as a card
    /// that can be dragged somewhere; nothing by default.
    virtual void OnFocusAlternate() {}
    /// What the second press does, shown beside the focus; empty when it does nothing.
    virtual std::string AlternateHint() const { return {}; }
};

} // namespace Engine
