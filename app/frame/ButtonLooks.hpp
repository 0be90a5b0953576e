#pragma once

#include "engine/core/FrameSystem.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"

#include <optional>

namespace Frame {

/// How a button is drawn now.
enum class ButtonLook {
    Normal,
    Hovered,  ///< the pointer is over it and no press is held
    Pressed,  ///< the press that began on it is held and the pointer is over it
    Disabled, ///< it would not take a click (`Button::IsInteractable` is false)
    Focused,  ///< the keys' or controller's focus is on it (`Engine::UiFocus`) and the pointer is not
};

/// Knows which button a held press began on, which the engine's pointer input does not tell, so that
/// the pressed look shows on the button that would be clicked. The front-end notes every press it
/// hands to `Engine::UiInput`; the rest is read from the UI input and the buttons themselves.
class ButtonLooks final : public Engine::WorldService, public Engine::FrameSystem {
public:
    explicit ButtonLooks(Engine::World& world);
    ~ButtonLooks() override;
    ButtonLooks(const ButtonLooks&) = delete;
    ButtonLooks& operator=(const ButtonLooks&) = delete;

    /// A pointer down at `screen` was queued on `Engine::UiInput` in this frame.
    void NotePress(Engine::Vector2 screen);
    /// The look of `button` now.
    ButtonLook LookOf(const Engine::Button& button) const;

    /// After the frame's input was handed out: finds the button of a new press, forgets a released one.
    void Step(const Engine::TimeState& time) override;

private:
    Engine::World& world;
    std::optional<Engine::Vector2> pendingPress;
    Engine::Ref<Engine::Button> pressed;
};

} // namespace Frame
