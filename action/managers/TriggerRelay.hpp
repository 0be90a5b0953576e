#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/LayerMaskCodec.hpp"

#include <boost/describe.hpp>

namespace TopDown {

/// Passes the trigger reports of its object's trigger area on as listener lists ("TopDown.TriggerRelay"):
/// a collider on one of `triggerLayers` entering, staying in (every frame) or leaving the area raises
/// `onEnter`, `onStay` or `onExit` with the other collider's object. The area is a trigger collider on the
/// relay's own object; the object walking into another trigger raises nothing. Authored listeners stay
/// when the run-time ones are removed (`RemoveAllListeners`).
class TriggerRelay : public Engine::Component {
public:
    /// The layers whose colliders are passed on; others are ignored.
    Engine::LayerMask triggerLayers = Engine::LayerMask::All();
    /// A collider entered the area (the frame it first overlaps).
    Engine::ListenerList<Engine::GameObject&> onEnter;
    /// A collider is in the area (every frame it overlaps, the entering one included).
    Engine::ListenerList<Engine::GameObject&> onStay;
    /// A collider left the area.
    Engine::ListenerList<Engine::GameObject&> onExit;

protected:
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    void Relay(const Engine::ListenerList<Engine::GameObject&>& list, Engine::Collider& other) const;

    BOOST_DESCRIBE_CLASS(TriggerRelay, (Engine::Component), (triggerLayers, onEnter, onStay, onExit), (), ())
};

} // namespace TopDown
