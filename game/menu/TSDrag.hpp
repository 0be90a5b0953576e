#pragma once

#include "engine/core/Event.hpp"
#include "engine/ui/Draggable.hpp"
#include "engine/ui/PointerHandlers.hpp"

#include <boost/describe.hpp>

namespace Tessivar::MainMenu {

/// The drag control of an element card: the engine's drag component that also reports a tap on the
/// body, so one control serves both gestures of the card.
class TSDrag : public Engine::Draggable, public Engine::PointerClickHandler {
public:
    /// Heard on a tap of the body; its listeners are authored with the card.
    Engine::ListenerList<>& OnClick() { return onClick; }

    /// Tells the click listeners.
    void OnPointerClick(const Engine::PointerEvent& /*event*/) override { onClick.Invoke(); }

private:
    Engine::ListenerList<> onClick;

    BOOST_DESCRIBE_CLASS(TSDrag, (Engine::Draggable), (), (), (onClick))
};

} // namespace Tessivar::MainMenu
