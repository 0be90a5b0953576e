#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/ui/FocusTarget.hpp"
#include "engine/ui/PointerHandlers.hpp"

#include <boost/describe.hpp>

namespace Engine {

/// A clickable element: a click raises `OnClick` (authored listeners first, then run-time ones) while
/// the button is interactable; otherwise the click does nothing. The keys' focus presses it as a click.
class Button : public Component, public PointerClickHandler, public FocusTarget {
public:
    /// The listeners of a click; authored ones come from the content, run-time ones from code.
    ListenerList<>& OnClick() { return onClick; }
    /// The button's own switch.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    /// Its own switch, its component enabled and active, and every enclosing canvas group interactable.
    bool IsInteractable() const;

    /// Whether it is its screen's way back (a close or resume button), which Esc and a controller's B press.
    bool IsBack() const { return back; }
    void SetBack(bool value) { back = value; }
    /// Whether the keys' and controller's focus stops on it; off for a button with a key of its own (the
    /// pause button, which Esc and Start press), so that the arrows that steer never land there.
    bool Focusable() const { return focusable; }
    void SetFocusable(bool value) { focusable = value; }

    /// Played at every click it takes (none: a silent button).
    Ref<AudioSource> clickSound;

    /// Raises `OnClick` (and plays `clickSound`) when interactable.
    void OnPointerClick(const PointerEvent& event) override;

    bool TakesFocus() const override { return focusable && IsInteractable(); }
    void OnFocusPress(const PointerEvent& event) override { OnPointerClick(event); }

private:
    bool interactable = true;
    bool back = false;
    bool focusable = true;
    ListenerList<> onClick;

    BOOST_DESCRIBE_CLASS(Button, (Component), (SetInteractable, clickSound), (),
                         (interactable, back, focusable, onClick))
};

} // namespace Engine
